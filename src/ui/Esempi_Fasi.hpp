// The phase examples: three pictures that fill the editor's phase table.
#pragma once

#include <QWidget>

#include "intersection.hpp"
#include "services.hpp"

namespace vialtra {

class TEsempiFasi final : public QWidget {
  Q_OBJECT

 public:
  /// A window of its parent's (the editor), so that it takes clicks while the editor is modal.
  TEsempiFasi(Services& services, signal::Intersection& model, QWidget* parent);

  /// Through movements and right turns, then left turns: east-west, then north-south.
  void Image1Click();
  /// One approach a phase.
  void Image3Click();
  /// Three phases of a three-arm intersection.
  void Image2Click();

 private:
  signal::Intersection& model_;
};

}  // namespace vialtra
