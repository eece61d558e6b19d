/*
 * Requests adverts from the ads service, shows them on demand and pauses the game when a scene
 * opens with one. Requests go out at the start, after a full-screen advert closes and 30 seconds
 * after a failure; the outcomes come back as events to on_ad_event, which picks the next step. A
 * single controller lives on across scenes in instance, where the scene's gate finds it.
 */
#include "game/frontend/ads.h"

#include "game/frontend/pause.h"

namespace KORVA {

namespace {

using engine::AdEventKind;
using engine::AdFormat;
using engine::Ads;

// Read on each call, so a changed preference takes effect with the next request or show. Only the
// exact text "Yes" enables adverts.
bool ads_enabled() { return engine::Prefs::get_string("AdsEnabled") == "Yes"; }

// A failed load asks again after this long, in scaled time.
constexpr float retry_seconds = 30;

}  // namespace

// --- AdsController ---------------------------------------------------------------------------------

void AdsController::on_create() {
    // A scene that brings its own controller meets the kept one here; the newcomer removes itself,
    // and the first keeps its listener and any waiting callback.
    if (instance && instance.get() != this) {
        engine::destroy(game_object());
        return;
    }
    instance = engine::Ref<AdsController>(*this);
    engine::keep_across_scenes(game_object());
}

void AdsController::on_first_frame() {
    // Keeps a rejected copy from adding a second listener, which would handle every event twice.
    if (instance.get() != this) return;
    if (engine::Prefs::get_string("AdsStatusIsSet") != "Yes") {
        engine::Prefs::set_string("AdsStatusIsSet", "Yes");
        engine::Prefs::set_string("AdsEnabled", "Yes");
    }
    engine::Prefs::set_string("AdsEnabled", "Yes");
    // The listener holds a reference that can turn null, not a bare pointer, so an event that
    // arrives after the controller is gone is dropped.
    engine::Ref<AdsController> self(*this);
    Ads::add_listener([self](const engine::AdEvent& event) {
        if (AdsController* me = self.get()) me->on_ad_event(event);
    });
    // No banner is requested here; ShowBanner loads one when it is first wanted.
    request(AdFormat::interstitial);
    request(AdFormat::rewarded_video);
}

void AdsController::request(AdFormat format) {
    if (ads_enabled()) Ads::load(format);
}

engine::Sequence AdsController::retry(AdFormat format) {
    co_await engine::wait_seconds(retry_seconds);
    request(format);
    // Covers a banner that is already loaded at this point; one that arrives later is shown by the
    // loaded event.
    if (format == AdFormat::banner && wantBanner && Ads::is_loaded(format)) Ads::show(format);
}

void AdsController::on_ad_event(const engine::AdEvent& event) {
    switch (event.kind) {
        case AdEventKind::failed:
            // The wait runs as a sequence of this object, so it is started only while the object
            // is active. A retry that fails again raises a new event and so a new wait.
            if (game_object().active_in_hierarchy()) start_sequence(retry(event.format));
            break;
        case AdEventKind::loaded:
            // Checked on arrival because HideBanner may have been called while the banner was
            // loading.
            if (event.format == AdFormat::banner && wantBanner) Ads::show(AdFormat::banner);
            break;
        case AdEventKind::rewarded:
            engine::Prefs::set_int("reward_played", 1);
            break;
        case AdEventKind::closed:
            // A full-screen advert is used up once closed, so the next one is requested below; a
            // banner is not.
            if (event.format == AdFormat::banner) break;
            // The callback is taken out before it is called, so it runs once and a new one set
            // from inside it is not wiped.
            if (event.format == AdFormat::rewarded_video && rewardCallback)
                std::exchange(rewardCallback, {})(event.rewarded);
            request(event.format);
            break;
        case AdEventKind::opened:
            break;
    }
}

bool AdsController::ShowInterstitial() {
    if (!ads_enabled() || !Ads::is_loaded(AdFormat::interstitial)) return false;
    return Ads::show(AdFormat::interstitial);
}

bool AdsController::ShowRewardedVideo(std::function<void(bool)> watched) {
    if (!ads_enabled() || !Ads::is_loaded(AdFormat::rewarded_video)) return false;
    if (!Ads::show(AdFormat::rewarded_video)) return false;
    // Stored only after the video went on screen: when this method returns false, `watched` is
    // never called.
    rewardCallback = std::move(watched);
    return true;
}

void AdsController::ShowBanner() {
    if (!ads_enabled()) return;
    // Set before loading, so the loaded event knows to show the banner.
    wantBanner = true;
    if (Ads::is_loaded(AdFormat::banner))
        Ads::show(AdFormat::banner);
    else
        Ads::load(AdFormat::banner);
}

void AdsController::HideBanner() {
    wantBanner = false;
    Ads::hide_banner();
}

void AdsController::DisableAds() { engine::Prefs::set_string("AdsEnabled", "No"); }

void AdsController::describe(engine::ClassInfo<AdsController>& c) {
    c.method("ShowBanner", &AdsController::ShowBanner)
        .method("HideBanner", &AdsController::HideBanner)
        .method("DisableAds", &AdsController::DisableAds)
        .static_field("instance", &AdsController::instance);
}
ENGINE_REGISTER(AdsController);

// --- AdMob_Interstitial ----------------------------------------------------------------------------

// In its first per-frame call, after every first-frame call of the level, so the pause clears the
// level makes at creation and in its first frame cannot undo the pause; and only a shown advert
// pauses and counts toward the alternation.
void AdMob_Interstitial::on_frame() {
    // Set before the other checks, so a start that shows nothing is not tried again in later
    // frames.
    if (std::exchange(done, true)) return;
    if (engine::Prefs::get_int("showAds") != 1) return;
    // The last start showed an advert, so this one clears the mark and skips: shown, skipped,
    // shown.
    if (engine::Prefs::get_int("Ad_showed_previously") != 0) {
        engine::Prefs::set_int("Ad_showed_previously", 0);
        return;
    }
    AdsController* controller = AdsController::instance.get();
    if (!controller) {
        engine::log::warning(game_object().describe(), ": no ads controller; no advert shown");
        return;
    }
    // With nothing shown the game runs on unpaused and the mark stays 0, so the next start tries
    // again.
    if (!controller->ShowInterstitial()) return;
    Pause_script::pauseValue = true;
    engine::Prefs::set_int("Ad_showed_previously", 1);
}

void AdMob_Interstitial::describe(engine::ClassInfo<AdMob_Interstitial>&) {}
ENGINE_REGISTER(AdMob_Interstitial);

}  // namespace KORVA
