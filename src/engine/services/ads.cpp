/*
 * Simulates adverts with one state slot per format and a queue of events. load() takes a slot from
 * empty to loading and show() from loaded to showing; on_frame_end() completes whatever is due and
 * then calls the listeners. Interstitials and rewarded videos return to empty when their display
 * time ends, while a banner stays up until hide_banner(). Listeners therefore hear of a load or
 * show at a frame's end, not inside the call itself.
 */
#include "engine/services/ads.h"

#include <exception>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/kits.h"

namespace engine {

std::string_view ad_format_name(AdFormat format) {
    switch (format) {
        case AdFormat::interstitial:
            return "interstitial";
        case AdFormat::rewarded_video:
            return "rewarded video";
        case AdFormat::banner:
            return "banner";
    }
    return "?";
}

std::string_view ad_event_name(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::loaded:
            return "loaded";
        case AdEventKind::failed:
            return "failed";
        case AdEventKind::opened:
            return "opened";
        case AdEventKind::closed:
            return "closed";
        case AdEventKind::rewarded:
            return "rewarded";
    }
    return "?";
}

const std::string& AdsSettings::unit(AdFormat format) const {
    switch (format) {
        case AdFormat::rewarded_video:
            return rewarded_unit;
        case AdFormat::banner:
            return banner_unit;
        case AdFormat::interstitial:
            break;
    }
    // Reached for interstitials and for any value outside the enum, so a valid reference is always
    // returned.
    return interstitial_unit;
}

std::int64_t AdsService::now_us() const {
    World* w = World::current_or_null();
    return w ? w->clock().unscaled_time_us() : 0;
}

bool AdsService::load(AdFormat format) {
    Slot& s = slot(format);
    // One advert per format at a time: a call while loading, loaded or showing is refused, and
    // neither logged nor answered by an event.
    if (s.state != State::empty) return false;
    s.state = State::loading;
    // A negative latency counts as zero. Even then the answer waits for the next on_frame_end().
    s.due_us = now_us() + Clock::to_us(settings_.latency > 0 ? settings_.latency : 0);
    // The answer is fixed when asked, as a server would decide it.
    s.fill = settings_.fill;
    s.reason = settings_.failure_reason;
    World* w = World::current_or_null();
    requests_.push_back({format, settings_.unit(format), settings_.test_device, w ? w->frame() : 0});
    return true;
}

bool AdsService::show(AdFormat format) {
    Slot& s = slot(format);
    if (s.state != State::loaded) return false;
    s.state = State::showing;
    s.due_us = now_us() + Clock::to_us(settings_.display_seconds > 0 ? settings_.display_seconds : 0);
    World* w = World::current_or_null();
    shows_.push_back({format, settings_.unit(format), w ? w->frame() : 0});
    // Queued here, ahead of anything advance() adds, so with a display time of zero a paid video
    // still reports opened, rewarded, closed in that order.
    pending_.push_back({format, AdEventKind::opened, {}, false});
    return true;
}

void AdsService::hide_banner() {
    Slot& s = slot(AdFormat::banner);
    if (s.state != State::showing) return;
    // Back to loaded rather than empty, so the banner can be shown again without another load().
    s.state = State::loaded;
    pending_.push_back({AdFormat::banner, AdEventKind::closed, {}, false});
}

int AdsService::add_listener(Listener listener) {
    listeners_.emplace_back(next_listener_, std::move(listener));
    // Returns the id just stored, then steps on, so ids are not reused after a removal.
    return next_listener_++;
}

void AdsService::remove_listener(int id) {
    // Emptied rather than erased, so a listener may remove itself or another while being called.
    for (auto& [lid, fn] : listeners_)
        if (lid == id) fn = nullptr;
}

void AdsService::advance(AdFormat format, std::int64_t now) {
    Slot& s = slot(format);
    // An empty slot may pass this test with an old due time; neither branch below then applies.
    if (now < s.due_us) return;
    if (s.state == State::loading) {
        s.state = s.fill ? State::loaded : State::empty;
        pending_.push_back({format, s.fill ? AdEventKind::loaded : AdEventKind::failed,
                            s.fill ? std::string() : s.reason, false});
    } else if (s.state == State::showing && format != AdFormat::banner) {
        // Closing uses the advert up.
        s.state = State::empty;
        // Read when the video closes, unlike the fill, so a change made during display still
        // counts.
        const bool paid = format == AdFormat::rewarded_video && settings_.watch_rewarded;
        if (paid) pending_.push_back({format, AdEventKind::rewarded, {}, false});
        pending_.push_back({format, AdEventKind::closed, {}, paid});
    }
}

void AdsService::on_frame_end(World& world) {
    const std::int64_t now = world.clock().unscaled_time_us();
    // Runs before the swap, so whatever falls due now is delivered at this same frame end.
    for (AdFormat f : {AdFormat::interstitial, AdFormat::rewarded_video, AdFormat::banner}) advance(f, now);
    // Events raised by the listeners themselves wait for the next frame's end.
    std::vector<AdEvent> batch;
    batch.swap(pending_);
    for (const AdEvent& e : batch) {
        // Fixed per event: a listener added during one event misses it but hears the next one in
        // the batch.
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy: the listener may add listeners and so move the list.
            Listener fn = listeners_[i].second;
            if (!fn) continue;
            // Caught per call, so one failing listener does not keep the event from the others.
            try {
                fn(e);
            } catch (const std::exception& ex) {
                log::error("ads: a listener of the ", ad_format_name(e.format), " ", ad_event_name(e.kind),
                           " event failed: ", ex.what());
            } catch (...) {
                log::error("ads: a listener of the ", ad_format_name(e.format), " ", ad_event_name(e.kind),
                           " event failed");
            }
        }
    }
    // Erasing waits until the loops are done, because removing entries earlier would shift the
    // indexes in use.
    std::erase_if(listeners_, [](const auto& l) { return !l.second; });
}

void AdsSettingsComponent::on_activated() {
    // Replaces the service's settings as a whole. A request already loading keeps the fill, reason
    // and due time stored in its slot.
    if (auto* ads = game_object().world().service<AdsService>())
        ads->set_settings(static_cast<const AdsSettings&>(*this));
}

namespace {
// The settings' members seen as the component's own, for the registry.
template <class V>
constexpr V AdsSettingsComponent::*own(V AdsSettings::*member) {
    // A pointer to a base member converts implicitly to one of the derived class, which lets
    // field() see the component as the owner.
    return member;
}
}  // namespace

void AdsSettingsComponent::describe(ClassInfo<AdsSettingsComponent>& c) {
    c.field("interstitial_unit", own(&AdsSettings::interstitial_unit))
        .field("rewarded_unit", own(&AdsSettings::rewarded_unit))
        .field("banner_unit", own(&AdsSettings::banner_unit))
        .field("test_device", own(&AdsSettings::test_device))
        .field("fill", own(&AdsSettings::fill), {.doc = "whether the simulator fills requests"})
        .field("failure_reason", own(&AdsSettings::failure_reason))
        .field("latency", own(&AdsSettings::latency), {.unit = "s", .min = 0, .doc = "real time"})
        .field("display_seconds", own(&AdsSettings::display_seconds),
               {.unit = "s", .min = 0, .doc = "real time"})
        .field("watch_rewarded", own(&AdsSettings::watch_rewarded))
        .field("banner_position", own(&AdsSettings::banner_position));
}

AdsService& Ads::service() {
    auto* ads = World::current().service<AdsService>();
    // install_ads() must have run on the current world before any call that comes through here.
    if (!ads) throw std::logic_error("the ads service is not installed in this world");
    return *ads;
}

void register_ads_classes(ClassRegistry& r) { r.add<AdsSettingsComponent>("AdsSettings"); }

void install_ads(World& world) { world.add_service(std::make_unique<AdsService>()); }

}  // namespace engine
