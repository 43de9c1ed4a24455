// The phase examples: three pictures that fill the editor's phase table.
#pragma once

#include <QWidget>

#include "services.hpp"

namespace vialtra {

class TIntersezioneSemaforizzata;

class TEsempiFasi final : public QWidget {
  Q_OBJECT

 public:
  /// A window of the editor's own, so that it takes clicks while the editor is modal.
  TEsempiFasi(Services& services, TIntersezioneSemaforizzata& editor);

  /// Through movements and right turns, then left turns: east-west, then north-south.
  void Image1Click();
  /// One approach a phase.
  void Image3Click();
  /// Three phases of a three-arm intersection.
  void Image2Click();

 private:
  TIntersezioneSemaforizzata& editor_;
};

}  // namespace vialtra
