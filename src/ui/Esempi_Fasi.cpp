// The phase examples: three pictures that fill the editor's phase table.
#include "Esempi_Fasi.hpp"

#include <QScrollArea>

#include "handler_guard.hpp"
#include "picture_button.hpp"
#include "window_keys.hpp"
#include "window_style.hpp"

namespace vialtra {
namespace {

// The same size sets the scroll area, the width of every picture and the window's placement.
constexpr QSize kClientSize{510, 410};
// Vertical gap between consecutive pictures.
constexpr int kSpacing = 5;

}  // namespace

TEsempiFasi::TEsempiFasi(Services& services, signal::Intersection& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model) {
  setObjectName(QStringLiteral("TEsempiFasi"));
  setWindowTitle(QStringLiteral("Esempi di fasi"));

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("Contenitore_Immagini_SCR"));
  scroll->setGeometry(QRect(QPoint(0, 0), kClientSize));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);  // the pictures take the focus
  // It has no parent until setWidget takes it over below.
  auto* content = new QWidget;

  // Stacked from the top, each across the whole width.
  const struct {
    const char* name;
    const char* svg;
    int height;
    void (TEsempiFasi::*handler)();
    const char* accessible_name;  // and the movements each phase gives green, for screen readers
    const char* description;
  } kPictures[] = {
      {"Image1", "esempio_svolte_separate", 140, &TEsempiFasi::Image1Click, "Esempio: svolte a sinistra separate",
       "Fase 1: manovre 2, 3, 5, 6; fase 2: 1, 4; fase 3: 8, 9, 11, 12; fase 4: 7, 10."},
      {"Image3", "esempio_un_accesso_per_fase", 140, &TEsempiFasi::Image3Click, "Esempio: un accesso per fase",
       "Fase 1: manovre 1, 2, 3; fase 2: 4, 5, 6; fase 3: 7, 8, 9; fase 4: 10, 11, 12."},
      {"Image2", "esempio_tre_rami", 120, &TEsempiFasi::Image2Click, "Esempio: intersezione a tre rami",
       "Fase 1: manovre 2, 3, 5; fase 2: 4; fase 3: 7, 9."},
  };
  int top = 0;
  // The array order sets the stacking from the top, so Image3 sits between Image1 and Image2. Each
  // entry carries its own handler, so reordering entries keeps every picture's action.
  for (const auto& declared : kPictures) {
    auto* picture = new PictureButton(QStringLiteral(":/signal/%1.svg").arg(QLatin1String(declared.svg)), content);
    picture->setObjectName(QString::fromLatin1(declared.name));
    picture->setGeometry(0, top, kClientSize.width(), declared.height);
    picture->setAccessibleName(QString::fromUtf8(declared.accessible_name));
    picture->setAccessibleDescription(QString::fromUtf8(declared.description) +
                                      QStringLiteral(" Riempie la tabella delle fasi."));
    // The member pointer is copied into the lambda, so each picture calls the handler of its own
    // entry; connect_guarded also receives the services.
    connect_guarded(picture, &PictureButton::clicked, this, services,
                    [this, handler = declared.handler] { (this->*handler)(); });
    top += declared.height + kSpacing;
  }
  // The last spacing is dropped: 140 + 5 + 140 + 5 + 120 = 410, exactly the client height, so at
  // full size the area does not scroll.
  content->setFixedSize(kClientSize.width(), top - kSpacing);
  scroll->setWidget(content);
  // With neither background filled, the window's own background shows behind the pictures.
  scroll->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  place_window(*this, kClientSize);
  close_on_escape(*this);
}

// Each click writes its example into the model's phase table through fill_phase_example.
void TEsempiFasi::Image1Click() { signal::fill_phase_example(model_, signal::PhaseExample::SeparateLeftTurns); }
void TEsempiFasi::Image3Click() { signal::fill_phase_example(model_, signal::PhaseExample::OneApproachAPhase); }
void TEsempiFasi::Image2Click() { signal::fill_phase_example(model_, signal::PhaseExample::ThreeArms); }

}  // namespace vialtra
