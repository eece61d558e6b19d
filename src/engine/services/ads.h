// Mobile ads: interstitials, rewarded videos and banners, served by a local simulator (no network).
//
//   int id = engine::Ads::add_listener([](const engine::AdEvent& e) {
//       if (e.format == engine::AdFormat::interstitial && e.kind == engine::AdEventKind::closed)
//           engine::Ads::load(engine::AdFormat::interstitial);   // keep one ready
//   });
//   engine::Ads::load(engine::AdFormat::interstitial);
//   ...
//   engine::Ads::show(engine::AdFormat::interstitial);           // false, and nothing else, when not loaded
//
// Events reach listeners on the main thread at the end of the frame (phase 10), never inside the
// call that caused them. The simulator answers a request after `latency` seconds of real time,
// unaffected by the time scale, because an ad keeps loading and playing while the game is paused;
// callers that retry after a failure time their waits themselves (in scaled time if they like).
// An interstitial or rewarded video is used up once closed: load another for the next show.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/core/registry.h"
#include "engine/core/service.h"

namespace engine {

enum class AdFormat { interstitial, rewarded_video, banner };
enum class AdEventKind { loaded, failed, opened, closed, rewarded };
enum class BannerPosition { bottom, top };

template <>
struct EnumNames<BannerPosition> {
    static constexpr std::pair<std::string_view, BannerPosition> values[] = {
        {"bottom", BannerPosition::bottom}, {"top", BannerPosition::top}};
};

std::string_view ad_format_name(AdFormat format);
std::string_view ad_event_name(AdEventKind kind);

struct AdEvent {
    AdFormat format = AdFormat::interstitial;
    AdEventKind kind = AdEventKind::loaded;
    // Why a load failed (failed only).
    std::string reason;
    // Closed of a rewarded video: whether it was watched to the end and paid out.
    bool rewarded = false;
};

// The simulator's behaviour and the request parameters. Seconds are real time.
struct AdsSettings {
    std::string interstitial_unit = "sim-interstitial";
    std::string rewarded_unit = "sim-rewarded";
    std::string banner_unit = "sim-banner";
    // Named in every request so the service serves test adverts to it.
    std::string test_device = "SIMULATOR";
    // Whether requests are filled; an unfilled request fails with `failure_reason`.
    bool fill = true;
    std::string failure_reason = "no fill";
    // From a request to its loaded or failed event.
    float latency = 1;
    // How long a full-screen advert stays up before it closes by itself.
    float display_seconds = 5;
    // Whether a rewarded video is watched to the end (rewarded before closed) or skipped.
    bool watch_rewarded = true;
    BannerPosition banner_position = BannerPosition::bottom;

    const std::string& unit(AdFormat format) const;
};

// A request as the back end received it.
struct AdRequest {
    AdFormat format;
    std::string unit;
    std::string test_device;
    std::uint64_t frame;
};

// An advert put on screen.
struct AdShow {
    AdFormat format;
    std::string unit;
    std::uint64_t frame;
};

class AdsService final : public Service {
  public:
    using Listener = std::function<void(const AdEvent&)>;

    std::string_view name() const override { return "ads"; }
    void on_frame_end(World& world) override;

    const AdsSettings& settings() const { return settings_; }
    // Applies to requests made from now on.
    void set_settings(AdsSettings settings) { settings_ = std::move(settings); }

    // Starts a request; false (and nothing requested) while one of that format is loading, loaded or
    // on screen.
    bool load(AdFormat format);
    bool is_loaded(AdFormat format) const { return slot(format).state == State::loaded; }
    bool is_showing(AdFormat format) const { return slot(format).state == State::showing; }
    // Puts a loaded advert on screen (opened at the frame's end); false and nothing else otherwise.
    bool show(AdFormat format);
    // Takes the banner off screen (closed); it stays loaded for the next show.
    void hide_banner();

    // Listeners are called in the order added; an id for remove_listener.
    int add_listener(Listener listener);
    void remove_listener(int id);

    const std::vector<AdRequest>& requests() const { return requests_; }
    const std::vector<AdShow>& shows() const { return shows_; }

  private:
    enum class State { empty, loading, loaded, showing };
    struct Slot {
        State state = State::empty;
        std::int64_t due_us = 0;  // loading: answer; showing full-screen: close
        bool fill = true;
        std::string reason;
    };
    Slot& slot(AdFormat format) { return slots_[static_cast<int>(format)]; }
    const Slot& slot(AdFormat format) const { return slots_[static_cast<int>(format)]; }
    std::int64_t now_us() const;
    void advance(AdFormat format, std::int64_t now);

    AdsSettings settings_;
    Slot slots_[3];
    std::vector<AdEvent> pending_;
    std::vector<std::pair<int, Listener>> listeners_;
    int next_listener_ = 1;
    std::vector<AdRequest> requests_;
    std::vector<AdShow> shows_;
};

// Content's way to set the simulator: its fields are applied when its object becomes active.
class AdsSettingsComponent final : public Component, public AdsSettings {
  public:
    static void describe(ClassInfo<AdsSettingsComponent>& c);

  protected:
    void on_activated() override;
};

// Game code's access to the current world's ads service; throws std::logic_error if not installed.
struct Ads {
    static AdsService& service();
    static bool load(AdFormat format) { return service().load(format); }
    static bool show(AdFormat format) { return service().show(format); }
    static bool is_loaded(AdFormat format) { return service().is_loaded(format); }
    static void hide_banner() { service().hide_banner(); }
    static int add_listener(AdsService::Listener listener) {
        return service().add_listener(std::move(listener));
    }
    static void remove_listener(int id) { service().remove_listener(id); }
    static const AdsSettings& settings() { return service().settings(); }
    static void set_settings(AdsSettings settings) { service().set_settings(std::move(settings)); }
};

}  // namespace engine
