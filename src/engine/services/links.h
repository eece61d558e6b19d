// Outside links and the rating prompt.
//
//   engine::Links::open("https://example.com/heli");   // false, and a warning naming it, if refused
//
// Only addresses whose scheme is allowed (by default http, https and the two app-store schemes) and
// that are printable ASCII without spaces are accepted; anything else is refused with a warning,
// never opened. Every accepted address is recorded in opened(). In record_only mode (the default,
// so headless runs and tests never start a browser) that is all; in open_for_real mode the address
// is also handed to the desktop opener as one argument of its own, with no shell in between.
//
// The rating prompt: content puts a RaterPrompt on an object (the menu sends "ShowRaterPopupJS" to
// it); each request is counted there and queued for the window program, which takes them with
// Links::take_rating_requests() once a frame and shows its prompt.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/service.h"

namespace engine {

enum class LinkMode { record_only, open_for_real };

struct LinkSettings {
    // Schemes without the colon, compared ignoring case.
    std::vector<std::string> allowed_schemes = {"http", "https", "itms-apps", "market"};
};

// Why `address` may not be opened under `allowed_schemes`, or an empty text when it may.
std::string link_refusal(std::string_view address, const std::vector<std::string>& allowed_schemes);

// A rating prompt asked for; times are real seconds since the start (the game may be paused).
struct RatingRequest {
    float real_time = 0;
    std::uint64_t frame = 0;
};

class LinksService final : public Service {
  public:
    ~LinksService() override;

    std::string_view name() const override { return "links"; }
    void on_frame_end(World& world) override;

    LinkMode mode() const { return mode_; }
    void set_mode(LinkMode mode) { mode_ = mode; }
    const LinkSettings& settings() const { return settings_; }
    void set_settings(LinkSettings settings) { settings_ = std::move(settings); }

    // True when the address was accepted (and, in open_for_real mode, the opener started).
    bool open(std::string_view address);
    // Every accepted address, in order, in either mode.
    const std::vector<std::string>& opened() const { return opened_; }

    void request_rating();
    // The requests since the last take, oldest first.
    std::vector<RatingRequest> take_rating_requests() { return std::exchange(pending_ratings_, {}); }
    int rating_request_count() const { return rating_count_; }

  private:
    bool spawn_opener(const std::string& address);
    // Collects finished openers so they leave no zombies; reports the ones that failed.
    void reap(bool report);

    LinkMode mode_ = LinkMode::record_only;
    LinkSettings settings_;
    std::vector<std::string> opened_;
    std::vector<std::pair<pid_t, std::string>> running_;
    std::vector<RatingRequest> pending_ratings_;
    int rating_count_ = 0;
};

// Content's way to set the allowed schemes: applied when its object becomes active.
class LinkSettingsComponent final : public Component, public LinkSettings {
  public:
    static void describe(ClassInfo<LinkSettingsComponent>& c);

  protected:
    void on_activated() override;
};

// Receives "ShowRaterPopupJS" and passes it on to the links service.
class RaterPrompt final : public Behaviour {
  public:
    void show_rater_popup();
    int request_count() const { return count_; }
    // Real seconds since the start at the last request; negative before the first.
    float last_request_time() const { return last_time_; }

    static void describe(ClassInfo<RaterPrompt>& c);

  private:
    int count_ = 0;
    float last_time_ = -1;
};

// Game code's access to the current world's links service; throws std::logic_error if not installed.
struct Links {
    static LinksService& service();
    static bool open(std::string_view address) { return service().open(address); }
    static const std::vector<std::string>& opened() { return service().opened(); }
    static LinkMode mode() { return service().mode(); }
    static void set_mode(LinkMode mode) { service().set_mode(mode); }
    static const LinkSettings& settings() { return service().settings(); }
    static void set_settings(LinkSettings settings) { service().set_settings(std::move(settings)); }
    static std::vector<RatingRequest> take_rating_requests() { return service().take_rating_requests(); }
};

}  // namespace engine
