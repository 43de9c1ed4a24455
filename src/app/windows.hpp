// Every window of the program, created once at start-up in a fixed order.
#pragma once

namespace vialtra {

class TMenuGEN;
class TInformazioni;
class TAutostradeExtraurbane;
class TIntersezioneNonSemaforizzata;
class TRotatorie;

/// The windows the main menu opens; filled as start-up creates them.
struct Windows {
  TMenuGEN* menu = nullptr;
  TInformazioni* about = nullptr;
  TAutostradeExtraurbane* motorway = nullptr;
  TIntersezioneNonSemaforizzata* unsignalized_intersection = nullptr;
  TRotatorie* roundabout = nullptr;
};

}  // namespace vialtra
