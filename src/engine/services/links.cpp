/*
 * Checks outside addresses against a list of schemes, records the accepted ones and, in
 * open_for_real mode, starts xdg-open for them as a child process. An address passes link_refusal
 * first and spawn_opener second, and is recorded only when neither turns it down. Started children
 * wait in running_ until reap collects them, which happens at the end of a frame, before the next
 * start and at destruction. Rating prompts take a separate path: RaterPrompt counts the request
 * and passes it to the service, which queues it with its time and frame.
 */
#include "engine/services/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/kits.h"

// POSIX leaves this declaration to the program; the opener is given this environment.
extern char** environ;

namespace engine {

namespace {

// ASCII tests by hand, because the standard ones depend on the locale and are undefined for
// negative char values.
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Used both for addresses and for the configured list, so the two agree on the form: "itms-apps"
// passes, "https:" and "7up" do not.
bool valid_scheme(std::string_view s) {
    if (s.empty() || !is_alpha(s[0])) return false;
    for (char c : s)
        if (!is_alpha(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') return false;
    return true;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The address in quotes with anything unprintable escaped, so a log line stays one line.
std::string quoted(std::string_view address) {
    std::string out = "\"";
    for (char ch : address) {
        // Where char is signed, a byte such as 0xe9 would be negative and print as more than two
        // hex digits.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"' || c == '\\')
            out += {'\\', ch};
        else if (c < 0x20 || c >= 0x7f) {
            // Backslash, x, two digits and the terminating zero fill exactly five bytes.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else
            out += ch;
    }
    return out + "\"";
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out.empty() ? "none" : out;
}

}  // namespace

std::string link_refusal(std::string_view address, const std::vector<std::string>& allowed_schemes) {
    if (address.empty()) return "the address is empty";
    // Spaces and control characters never belong in an address; anything beyond ASCII must come
    // percent-encoded, which also keeps look-alike spaces out.
    for (std::size_t i = 0; i < address.size(); ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        if (c <= 0x20 || c >= 0x7f)
            return "it has a space, control or non-ASCII character at position " + std::to_string(i);
    }
    const std::size_t colon = address.find(':');
    // Without a colon the scheme is empty and fails the next check, so the colon + 1 below is only
    // computed from a real position.
    const std::string_view scheme = address.substr(0, colon == std::string_view::npos ? 0 : colon);
    if (!valid_scheme(scheme)) return "it does not start with a scheme (such as \"https:\")";
    if (colon + 1 == address.size()) return "nothing follows the scheme";
    // With an empty list nothing matches and every address is refused.
    for (const std::string& allowed : allowed_schemes)
        if (same_ignoring_case(scheme, allowed)) return {};
    return "the scheme \"" + std::string(scheme) + "\" is not allowed (allowed: " + joined(allowed_schemes) +
           ")";
}

LinksService::~LinksService() { reap(false); }

bool LinksService::open(std::string_view address) {
    if (std::string why = link_refusal(address, settings_.allowed_schemes); !why.empty()) {
        log::warning("links: refused to open ", quoted(address), ": ", why);
        return false;
    }
    std::string text(address);
    // A failed start returns before the address is recorded; record_only mode never gets as far as
    // spawning.
    if (mode_ == LinkMode::open_for_real && !spawn_opener(text)) return false;
    opened_.push_back(std::move(text));
    return true;
}

bool LinksService::spawn_opener(const std::string& address) {
    reap(true);
    // The address is one argument of its own and no shell sees it; it cannot pass for an option
    // because it starts with a scheme letter.
    std::string program = "xdg-open";
    // argv wants pointers to writable characters, hence the local copies, which outlive the call.
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value here; errno is not used.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log::error("links: could not start xdg-open for ", quoted(address), ": ", std::strerror(rc));
        return false;
    }
    running_.emplace_back(pid, address);
    return true;
}

// Polls each child with WNOHANG, so neither a frame nor the destructor waits for an opener that is
// still running.
void LinksService::reap(bool report) {
    std::erase_if(running_, [report](const std::pair<pid_t, std::string>& r) {
        int status = 0;
        const pid_t done = waitpid(r.first, &status, WNOHANG);
        // Zero means still running, so the entry stays. A negative result, such as for a child
        // already collected elsewhere, drops the entry without a report.
        if (done == 0) return false;
        if (done == r.first && report && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            log::warning("links: xdg-open could not open ", quoted(r.second),
                         WIFEXITED(status) ? " (exit status " + std::to_string(WEXITSTATUS(status)) + ")"
                                           : std::string(" (killed)"));
        return true;
    });
}

void LinksService::on_frame_end(World&) {
    if (!running_.empty()) reap(true);
}

void LinksService::request_rating() {
    ++rating_count_;
    // Without a current world the request is still queued, with time and frame 0.
    World* w = World::current_or_null();
    pending_ratings_.push_back({w ? w->clock().unscaled_time() : 0.0f, w ? w->frame() : 0});
}

void LinkSettingsComponent::on_activated() {
    // Does nothing in a world without the service; the cast copies just the settings part of the
    // component.
    if (auto* links = game_object().world().service<LinksService>())
        links->set_settings(static_cast<const LinkSettings&>(*this));
}

void LinkSettingsComponent::describe(ClassInfo<LinkSettingsComponent>& c) {
    // The member belongs to the base struct, so its pointer is cast to one of the component class
    // that the registration is for.
    c.field("allowed_schemes",
            static_cast<std::vector<std::string> LinkSettingsComponent::*>(&LinkSettings::allowed_schemes),
            {.doc = "schemes without the colon, e.g. \"https\""})
        .validate([](const LinkSettingsComponent& s) {
            // Reports the first bad entry; an empty text means the list is valid, which includes
            // an empty list.
            for (const std::string& scheme : s.allowed_schemes)
                if (!valid_scheme(scheme))
                    return "\"" + scheme +
                           "\" is not a scheme (a letter, then letters, digits, '+', '-' or '.')";
            return std::string();
        });
}

void RaterPrompt::show_rater_popup() {
    // Counted before the service is looked up, so the count and time change even where no links
    // service is installed.
    ++count_;
    World& world = game_object().world();
    last_time_ = world.clock().unscaled_time();
    if (auto* links = world.service<LinksService>()) links->request_rating();
}

void RaterPrompt::describe(ClassInfo<RaterPrompt>& c) {
    c.method("ShowRaterPopupJS", &RaterPrompt::show_rater_popup);
}

LinksService& Links::service() {
    auto* links = World::current().service<LinksService>();
    if (!links) throw std::logic_error("the links service is not installed in this world");
    return *links;
}

void register_links_classes(ClassRegistry& r) {
    r.add<LinkSettingsComponent>("LinkSettings");
    r.add<RaterPrompt>("RaterPrompt");
}

void install_links(World& world) { world.add_service(std::make_unique<LinksService>()); }

}  // namespace engine
