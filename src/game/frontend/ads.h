// Interstitial adverts: the ads controller kept across scenes, and the gate that shows an advert at
// most every second time its scene starts.
//
// Statics owned here: AdsController.instance (the first controller; later copies remove themselves).
// Preferences: "showAds" (1 allows interstitials), "Ad_showed_previously" (1 after a shown advert),
// and the controller's "AdsStatusIsSet", "AdsEnabled", "reward_played".
#pragma once

#include <functional>

#include "engine/engine.h"

namespace KORVA {

// Keeps an interstitial and a rewarded video loaded through the ads service. Unit identifiers and
// test settings come from content (an AdsSettings component).
class AdsController : public engine::Behaviour {
  public:
    static inline engine::Ref<AdsController> instance;

    // Shows the loaded interstitial when adverts are enabled; true only when one went on screen.
    bool ShowInterstitial();
    // Shows the loaded rewarded video; `watched` is told whether it paid out when it closes.
    bool ShowRewardedVideo(std::function<void(bool)> watched);
    void ShowBanner();
    void HideBanner();
    // Stores "AdsEnabled" = "No".
    void DisableAds();

    void on_create() override;
    void on_first_frame() override;

    static void describe(engine::ClassInfo<AdsController>& c);

  private:
    void on_ad_event(const engine::AdEvent& event);
    void request(engine::AdFormat format);
    engine::Sequence retry(engine::AdFormat format);

    std::function<void(bool)> rewardCallback;
    bool wantBanner = false;
};

// The gate, on an object of the scene that may open with an advert. Acts once, in its first frame.
class AdMob_Interstitial : public engine::Behaviour {
  public:
    void on_frame() override;

    static void describe(engine::ClassInfo<AdMob_Interstitial>& c);

  private:
    bool done = false;
};

}  // namespace KORVA
