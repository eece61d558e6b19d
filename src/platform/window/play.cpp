/*
 * Opens a scene in a window and runs it until the window closes, the game quits, the frame count
 * is reached or the script fails. Each frame drains SDL's events into touches and keys, lets the
 * script or the tilt keys act, steps the world, swaps the buffers and waits out the interval. A
 * run counts as scripted when it has an input script or a frame count; that one flag fixes the
 * time step and turns off vsync, pacing, real links and the rating box. The GL context is made
 * before the textures, font and back ends that need it.
 */
#include "platform/window/play.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/prefs/prefs_store.h"
#include "engine/services/links.h"
#include "input_script.h"
#include "platform/al/al_audio_backend.h"
#include "platform/gl/gl.h"
#include "platform/gl/gl_font.h"
#include "platform/gl/gl_gui_backend.h"
#include "platform/gl/gl_render_backend.h"
#include "platform/gl/gl_textures.h"
#include "platform/window/frame_pacing.h"
#include "script_player.h"

namespace platform {

namespace {

// A scripted frame advances the world by 0.04 s however long it took to draw. The 25 is written
// apart from kGameFrameRate, so a change to one leaves the other as it was.
constexpr double kScriptFrameSeconds = 1.0 / 25.0;
constexpr float kMaxTilt = 0.6f;    // g along a device axis at full key tilt
// From level to the 0.6 g limit takes 0.6 / 0.75 = 0.8 s of holding a key.
constexpr float kTiltRate = 0.75f;  // g per second while a tilt key is held

// Scancodes name a key's place on the keyboard, not its letter, so WASD stays the same cluster on
// other layouts. The range cases count on Key listing its letters, digits and function keys in
// SDL's order without gaps. A key with no counterpart gives nullopt, and the event loop drops it.
std::optional<engine::Key> key_of(SDL_Scancode code) {
    using engine::Key;
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL numbers the digit row 1 to 9 and then 0, so 0 needs its own case below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_KP_0:
            return Key::Keypad0;
        case SDL_SCANCODE_KP_PLUS:
            return Key::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS:
            return Key::KeypadMinus;
        case SDL_SCANCODE_COMMA:
            return Key::Comma;
        case SDL_SCANCODE_PERIOD:
            return Key::Period;
        case SDL_SCANCODE_MINUS:
            return Key::Minus;
        case SDL_SCANCODE_EQUALS:
            return Key::Equals;
        default:
            if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
                return static_cast<Key>(static_cast<int>(Key::Keypad1) + (code - SDL_SCANCODE_KP_1));
            return std::nullopt;
    }
}

// The device tilt the keys hold: it moves while a key is held and stays where it is left.
class KeyTilt {
  public:
    // Opposite keys held together cancel out, and with neither held the axis keeps its value. At a
    // dt of 0.04 s a held key adds 0.03 g per frame.
    void update(const Uint8* keys, float dt) {
        auto axis = [&](float& v, bool minus, bool plus) {
            if (plus && !minus) v = std::min(kMaxTilt, v + kTiltRate * dt);
            if (minus && !plus) v = std::max(-kMaxTilt, v - kTiltRate * dt);
        };
        axis(x_, keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A],
             keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D]);
        axis(y_, keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S],
             keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W]);
        // Tested after both axes, so C wins over a tilt key held at the same time.
        if (keys[SDL_SCANCODE_C]) x_ = y_ = 0;
    }
    // Lying flat face up reads (0, 0, -1); the tilt keeps the vector's length at 1 g.
    engine::Vector3 acceleration() const {
        // With both axes at 0.6, z is -sqrt(1 - 0.72), about -0.53. The max keeps the root real
        // should kMaxTilt be raised past about 0.7, where two full axes alone exceed 1 g.
        const float z = -std::sqrt(std::max(0.0f, 1 - x_ * x_ - y_ * y_));
        return {x_, y_, z};
    }

  private:
    float x_ = 0;
    float y_ = 0;
};

// Reads the back buffer, so it has to run after the frame is drawn and before the swap, which
// leaves that buffer's contents undefined.
bool write_screenshot(const std::string& file, int width, int height, std::ostream& err) {
    std::vector<unsigned char> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows come out without padding, as the size of px and the row offsets below assume. The
    // setting stays in the GL context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL's rows run bottom to top; a PNG's top to bottom.
    std::vector<unsigned char> flipped(px.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&px[static_cast<std::size_t>(height - 1 - y) * row], row,
                    &flipped[static_cast<std::size_t>(y) * row]);
    // The alpha left in the framebuffer is a by-product of blending; without this the PNG could
    // show see-through patches that the window did not.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
        err << "heli play: cannot write the screenshot " << file << "\n";
        return false;
    }
    return true;
}

// Cleans up on every return from play_command, including a failed SDL_Init or a window without a
// context. The context goes before the window it was made for, and SDL_Quit comes last.
struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    ~SdlSession() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

}  // namespace

// Returns 1 when set-up fails, the script reports a problem or the screenshot cannot be written,
// else 0. The registry and the script are checked before SDL starts, so those errors show without
// a window opening.
int play_command(const heli::PlayOptions& o, std::ostream& out, std::ostream& err) {
    auto problems = engine::ClassRegistry::instance().problems();
    if (!problems.empty()) {
        for (const auto& p : problems) err << "heli play: class registry: " << p << "\n";
        return 1;
    }
    std::optional<heli::InputScript> script;
    if (!o.input.empty()) {
        std::vector<std::string> errors;
        script = heli::load_input_script(o.input, errors);
        if (!script) {
            for (const auto& e : errors) err << e << "\n";
            return 1;
        }
    }

    // Declared ahead of the world, textures and font: locals are destroyed in reverse order, so
    // the GL context outlives them.
    SdlSession sdl;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "heli play: no window: " << SDL_GetError() << "\n";
        return 1;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl.window =
        SDL_CreateWindow("heli", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.screen_width,
                         o.screen_height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!sdl.window) {
        err << "heli play: no window: " << SDL_GetError() << "\n";
        return 1;
    }
    sdl.gl = SDL_GL_CreateContext(sdl.window);
    if (!sdl.gl) {
        err << "heli play: no OpenGL 3.3 core context: " << SDL_GetError() << "\n";
        return 1;
    }
    // A frame count alone makes a run scripted, even with no input script; such a run has no
    // player, so the tilt keys still work in it.
    const bool scripted = script.has_value() || o.frames > 0;
    // Scripted runs go as fast as they can on fixed frames; players get the frame rate the game asks.
    SDL_GL_SetSwapInterval(scripted ? 0 : 1);

    engine::ClassRegistry::instance().reset_statics();
    engine::WorldOptions wo;
    wo.content_root = o.content;
    wo.screen_width = o.screen_width;
    wo.screen_height = o.screen_height;
    wo.prefs_file = o.prefs.empty() ? engine::PrefsStore::default_path() : std::filesystem::path(o.prefs);
    auto world = engine::create_world(wo);

    // One set of textures and one font for the world and the GUI.
    GlTextures textures;
    GlFont font(GlFont::default_file());
    auto* render = world->service<engine::RenderService>();
    if (render) render->set_backend(std::make_unique<GlRenderBackend>(textures, font));
    if (auto* gui = engine::GuiService::of(*world))
        gui->set_back_end(std::make_unique<GlGuiBackEnd>(textures, font));
    if (auto* audio = world->service<engine::AudioService>()) audio->set_backend(AlAudioBackend::open());

    // A window run opens outside pages in the desktop's browser; scripted ones only record them.
    if (!scripted) engine::Links::set_mode(engine::LinkMode::open_for_real);

    if (!world->load_scene_now(o.scene)) {
        err << "heli play: scene \"" << o.scene << "\" could not be loaded (see above)\n";
        return 1;
    }

    KeyTilt tilt;
    bool mouse_down = false;
    bool pinching = false;
    engine::Vector2 press_at;
    int width = o.screen_width;
    int height = o.screen_height;
    std::optional<heli::ScriptPlayer> player;
    // The script is moved from here on; the loop asks player, not script.
    if (script) player.emplace(std::move(*script));
    int status = 0;
    using clock = std::chrono::steady_clock;
    // Taken after the scene has loaded, so the loading time does not count towards the first
    // frame's dt.
    auto last = clock::now();

    // SDL counts y down from the top, the engine up from the bottom. In a window 600 high, y = 0
    // becomes 599 and y = 599 becomes 0.
    auto to_screen = [&](int x, int y) {
        return engine::Vector2(static_cast<float>(x), static_cast<float>(height - 1 - y));
    };
    // The point opposite p across the press point: pressed at (100, 200) and dragged to (130,
    // 210), the second finger is at (70, 190). At the press itself both fingers share one spot.
    auto mirror = [&](engine::Vector2 p) { return press_at * 2 - p; };

    bool running = true;
    const auto started = clock::now();
    std::uint64_t frames_drawn = 0;
    for (std::uint64_t frame = 0; running && !world->quit_requested(); ++frame) {
        if (o.frames > 0 && frame >= o.frames) break;
        SDL_Event ev;
        engine::InputState& in = world->input();
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world->app_pause(true);
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world->app_pause(false);
                    // The new height applies at once, so mouse events later in the same drain are
                    // flipped against the resized window.
                    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        width = ev.window.data1;
                        height = ev.window.data2;
                        world->set_screen_size(width, height);
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.button == SDL_BUTTON_LEFT) {
                        mouse_down = true;
                        press_at = to_screen(ev.button.x, ev.button.y);
                        in.inject_touch(0, engine::TouchPhase::began, press_at);
                        // Ctrl is read only at the press. Letting it go in mid-drag keeps the
                        // second finger down until the button is released, so its touch gets an
                        // end.
                        pinching = (SDL_GetModState() & KMOD_CTRL) != 0;
                        if (pinching) in.inject_touch(1, engine::TouchPhase::began, mirror(press_at));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (mouse_down) {
                        const engine::Vector2 p = to_screen(ev.motion.x, ev.motion.y);
                        in.inject_touch(0, engine::TouchPhase::moved, p);
                        if (pinching) in.inject_touch(1, engine::TouchPhase::moved, mirror(p));
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    // A release without a press seen here is ignored, so no touch ends that did
                    // not begin.
                    if (ev.button.button == SDL_BUTTON_LEFT && mouse_down) {
                        const engine::Vector2 p = to_screen(ev.button.x, ev.button.y);
                        in.inject_touch(0, engine::TouchPhase::ended, p);
                        if (pinching) in.inject_touch(1, engine::TouchPhase::ended, mirror(p));
                        mouse_down = pinching = false;
                    }
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    // The system repeats key-down events while a key is held; only the first press
                    // reaches the game.
                    if (ev.key.repeat == 0)
                        if (auto k = key_of(ev.key.keysym.scancode))
                            in.inject_key(*k, ev.type == SDL_KEYDOWN);
                    break;
                default:
                    break;
            }
        }
        if (!running) break;

        // The script acts before the world steps, so its input belongs to this same frame. A
        // problem ends the loop with status 1, yet still passes through app_quit below.
        if (player)
            if (auto problem = player->before_frame(*world, frame)) {
                err << *problem << "\n";
                status = 1;
                break;
            }

        const auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (scripted) dt = kScriptFrameSeconds;
        // A long stall, such as a 3 s wait, moves the game on by only 0.25 s, and the first frame,
        // with almost no time behind it, still gets 0.001 s. The scripted 0.04 s passes unchanged.
        dt = std::clamp(dt, 0.001, 0.25);
        if (!player) {
            tilt.update(SDL_GetKeyboardState(nullptr), static_cast<float>(dt));
            in.set_acceleration(tilt.acceleration());
        }

        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world->step_frame(dt);
        // The box blocks the loop until it is dismissed; the clamp on dt keeps that wait out of
        // the next step. In scripted runs the test stops at the first operand, so the requests are
        // not even taken.
        if (!scripted && !engine::Links::take_rating_requests().empty())
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Enjoying the game?",
                                     "If you like flying with us, please take a moment to rate the game.",
                                     sdl.window);

        // Frames count from 0, so with 150 asked the last is 149. Without a frame count there is
        // no last frame and no screenshot, nor is there one when the run ends early.
        const bool last_frame = o.frames > 0 && frame + 1 == o.frames;
        if (last_frame && !o.screenshot.empty() && !write_screenshot(o.screenshot, width, height, err))
            status = 1;
        SDL_GL_SwapWindow(sdl.window);
        ++frames_drawn;

        // The deadline counts from the frame's start, so drawing time is part of it: after 15 ms
        // of work a 40 ms frame sleeps 25 ms. A late frame does not sleep, and later frames do not
        // catch up. The rate is read anew each frame, so the game can change it while running.
        if (const auto interval = frame_interval(scripted, world->clock().target_frame_rate()))
            std::this_thread::sleep_until(now + std::chrono::duration_cast<clock::duration>(*interval));
    }
    // Every way out of the loop comes through here; the early returns above do not.
    world->app_quit();
    if (o.frames > 0 && frames_drawn > 0) {
        const double seconds = std::chrono::duration<double>(clock::now() - started).count();
        out << "heli play: " << frames_drawn << " frames in " << seconds << " s, "
            << static_cast<double>(frames_drawn) / seconds << " frames per second\n";
    }
    out.flush();
    return status;
}

}  // namespace platform
