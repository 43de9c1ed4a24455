// Every window of the program, created once at start-up in a fixed order.
#pragma once

namespace vialtra {

class TMenuGEN;
class TInformazioni;
class TAutostradeExtraurbane;
class TStradeExtraurbaneSecondarie;
class TRampe;
class TZoneDiScambio;
class TIntersezioneNonSemaforizzata;
class TRotatorie;
class TIntersezioneSemaforizzata;
class TEsempiFasi;
class TFasaturaSemaforo;

/// The windows the main menu opens; filled as start-up creates them. A facility's window is the
/// member named after its key (README: the facilities table).
struct Windows {
  TMenuGEN* menu = nullptr;
  TInformazioni* about = nullptr;
  TAutostradeExtraurbane* motorway = nullptr;
  TStradeExtraurbaneSecondarie* two_lane_road = nullptr;
  TRampe* ramps = nullptr;
  TZoneDiScambio* weaving = nullptr;
  TIntersezioneNonSemaforizzata* stop_controlled = nullptr;
  TRotatorie* roundabout = nullptr;
  TIntersezioneSemaforizzata* signalized = nullptr;
  TEsempiFasi* phase_examples = nullptr;
  TFasaturaSemaforo* phasing = nullptr;
};

}  // namespace vialtra
