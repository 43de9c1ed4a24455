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

/// The windows the main menu opens; filled as start-up creates them.
struct Windows {
  TMenuGEN* menu = nullptr;
  TInformazioni* about = nullptr;
  TAutostradeExtraurbane* motorway = nullptr;
  TStradeExtraurbaneSecondarie* two_lane_road = nullptr;
  TRampe* ramps = nullptr;
  TZoneDiScambio* weaving = nullptr;
  TIntersezioneNonSemaforizzata* unsignalized_intersection = nullptr;
  TRotatorie* roundabout = nullptr;
  TIntersezioneSemaforizzata* signal_editor = nullptr;
  TEsempiFasi* phase_examples = nullptr;
  TFasaturaSemaforo* phasing = nullptr;
};

}  // namespace vialtra
