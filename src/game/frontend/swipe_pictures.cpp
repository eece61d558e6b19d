/*
 * Lays out and paints the menu's picture carousels, and switches the completed badge. At creation
 * a display picks a layout row for the screen width, unless the content gave a rectangle, then
 * fills in its swipe control and sets it up. From then on the control owns the position: painting
 * reads its smoothValue and whole index, and hands it the matrix whenever that is rebuilt.
 * GUI_completed stands apart: it checks the page-snap carousel's static page against the
 * preference store.
 */
#include "game/frontend/swipe_pictures.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/frontend/carousels.h"
#include "game/frontend/launcher.h"

namespace KORVA {

namespace {

using engine::Gui;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

using Layout = ImageDisplay::Layout;

// A rectangle in units of a picture's size.
Rect scaled(Vector2 size, float x, float y, float w, float h) {
    // Offsets and sizes are fractions of the picture: for a 1000 x 500 picture, (-0.5, -0.35, 1,
    // 0.9) gives x -500, y -175, width 1000 and height 450.
    return {x * size.x, y * size.y, w * size.x, h * size.y};
}

Layout big(Rect rect, float dot_y) { return {rect, std::nullopt, dot_y, 64, 128}; }
Layout small(Rect rect, float dot_y) { return {rect, std::nullopt, dot_y, 32, 64}; }

// The GUI colour is shared drawing state: only its alpha changes here, and it holds for the draws
// that follow until it is set again.
void set_alpha(float alpha) {
    engine::Color c = Gui::color();
    c.a = alpha;
    Gui::set_color(c);
}

std::string whole(float v) { return std::to_string(round_half_even(v)); }

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

template <class T, class V>
void add_field(engine::ClassInfo<T>& c, std::string_view name, V ImageDisplay::*member,
               engine::FieldOptions options = {}) {
    c.field(name, static_cast<V T::*>(member), options);
}

// swipeCtrl first, then the shared fields in declaration order (the transform and the style are not
// content) and the class's own flag.
template <class T>
void describe_display(engine::ClassInfo<T>& c) {
    c.field("swipeCtrl", &T::swipeCtrl);
    add_field(c, "img", &ImageDisplay::img);
    add_field(c, "img_high", &ImageDisplay::img_high);
    add_field(c, "imgRect", &ImageDisplay::imgRect, {.unit = "px"});
    add_field(c, "arrow_left", &ImageDisplay::arrow_left);
    add_field(c, "arrow_right", &ImageDisplay::arrow_right);
    add_field(c, "arrow_width", &ImageDisplay::arrow_width, {.unit = "px"});
    add_field(c, "arrow_height", &ImageDisplay::arrow_height, {.unit = "px"});
    add_field(c, "centerMatrixOnScreen", &ImageDisplay::centerMatrixOnScreen);
    add_field(c, "matrixPosition", &ImageDisplay::matrixPosition, {.unit = "px"});
    add_field(c, "prevMatrixPosition", &ImageDisplay::prevMatrixPosition, {.unit = "px"});
    add_field(c, "matrixAngle", &ImageDisplay::matrixAngle, {.unit = "deg"});
    add_field(c, "previousAngle", &ImageDisplay::previousAngle, {.unit = "deg"});
    add_field(c, "quat", &ImageDisplay::quat);
    add_field(c, "expandInputAreaToFullWidth", &ImageDisplay::expandInputAreaToFullWidth);
    add_field(c, "dot", &ImageDisplay::dot);
    add_field(c, "dotRelativeCenterPos", &ImageDisplay::dotRelativeCenterPos, {.unit = "px"});
    add_field(c, "debug", &ImageDisplay::debug);
    // Only displays that declare show_vietnam register it; for the aircraft display the branch is
    // dropped at compile time.
    if constexpr (requires { &T::show_vietnam; }) c.field("show_vietnam", &T::show_vietnam);
    // The first picture sizes the page, so a display without pictures cannot lay itself out.
    c.validate([](const T& d) -> std::string {
        return d.img.empty() ? "img needs at least one picture (the first sizes the page)" : std::string();
    });
}

}  // namespace

// Reads the flag by its registered name and as text, so this code needs no header of the class
// that owns it.
bool cross_promotion_open() {
    const engine::StaticDesc* flag = engine::ClassRegistry::instance().find_static("OtherSims.other_Sims");
    if (!flag) return false;
    const std::string v = flag->format_current();
    return v == "true" || v == "1";
}

// --- the picture displays -----------------------------------------------------------------------

Vector2 ImageDisplay::picture_size(const std::vector<engine::TextureRef>& pictures) const {
    if (pictures.empty() || !pictures.front()) return {};
    engine::GuiService* gui = engine::GuiService::of(game_object().world());
    return gui ? gui->texture_size(pictures.front()) : Vector2(64, 64);
}

void ImageDisplay::on_create() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (img.empty()) engine::log::error(describe(), ": img has no pictures; the carousel has no pages");
    const Vector2 w = picture_size(img);
    Vector2 high = picture_size(img_high);
    if (img_high.empty()) high = w;  // rows sized by the high-resolution picture fall back to img's

    // A rectangle set in the content wins over the table, and the content's dot offset and arrow
    // sizes then stay too. For an unlisted width they also stay, with imgRect still empty.
    if (imgRect == Rect()) {
        if (const std::optional<Layout> row = layout_for(width, height, w, high)) {
            imgRect = row->rect;
            dotRelativeCenterPos.y = row->dot_y;
            if (row->dot_x) dotRelativeCenterPos.x = *row->dot_x;
            arrow_width = row->arrow_width;
            arrow_height = row->arrow_height;
        }
    }

    if (SwipeControl* ctrl = control()) {
        // The page width is the picture's own width, not the drawn one: on a 2560 pixel screen the
        // location picture is drawn 1.25 times as wide as a page.
        ctrl->partWidth = w.x;
        // Last valid index: 5 pictures give 4. The clamp keeps an empty list at 0 rather than -1.
        ctrl->maxValue = std::max(static_cast<int>(img.size()) - 1, 0);
        // The x origin is mid-screen, so the full-width area runs from minus half the screen to
        // plus half; its y and height still follow the picture.
        ctrl->SetMouseRect(expandInputAreaToFullWidth ? Rect(static_cast<float>(-width) / 2, imgRect.y,
                                                             static_cast<float>(width), imgRect.height)
                                                      : imgRect);
        ctrl->CalculateEdgeRectsFromMouseRect(imgRect);
        ctrl->Setup();
    } else {
        warned_ = true;
        engine::log::warning(describe(), ": no swipeCtrl to configure or draw");
    }

    // Applies only when both offsets are zero, as the location row for 2436 allows: a picture 1000
    // high is drawn 725 high, and the dots sit 362.5 + 14 = 376.5 below its centre.
    if (dotRelativeCenterPos == Vector2()) dotRelativeCenterPos.y = imgRect.height / 2 + 14;
    // From here on the field is a position in carousel space, no longer an offset from the
    // picture's centre, so this addition must happen just once.
    dotRelativeCenterPos = dotRelativeCenterPos + imgRect.center();
    matrixPosition.x = static_cast<float>(width / 2);
    // A larger divisor moves the origin up: a height of 1080 gives 675 with the aircraft's 1.6 and
    // 300 with 3.6.
    matrixPosition.y = static_cast<float>(height) / height_divisor();
}

// Pictures fade with the fractional position, arrows follow the whole index and the marked dot
// follows the nearest page, so during a drag the three can differ for a while.
void ImageDisplay::on_gui() {
    if (hidden()) return;
    SwipeControl* ctrl = control();
    // The position set in on_create differs from a prevMatrixPosition left at its default, which
    // makes the first visible paint build the matrix. The control gets it only on such a rebuild.
    if (matrixAngle != previousAngle || matrixPosition != prevMatrixPosition) {
        quat = engine::Quaternion::angle_axis(matrixAngle, Vector3(0, 0, 1));
        matrix = engine::Matrix4x4::trs(matrixPosition, quat, Vector3::one());
        previousAngle = matrixAngle;
        prevMatrixPosition = matrixPosition;
        if (ctrl) ctrl->matrix = matrix;
    }
    Gui::set_matrix(matrix);
    if (!ctrl) return;

    const float s = ctrl->smoothValue;
    const int k = round_half_even(s);
    draw_pictures(s, k);

    const int n = static_cast<int>(img.size());
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    const float y = arrow_y(width, height);
    const int current = ctrl->current_value();
    // draw_pictures leaves the alpha at a fade value, so it is restored before the arrows and
    // dots.
    set_alpha(1);
    Gui::set_depth(1);
    const auto aw = static_cast<float>(arrow_width);
    const auto ah = static_cast<float>(arrow_height);
    // At width 2000 with 64 pixel arrows, the left one starts at -960 and the right one at 896,
    // ending at 960, so both keep the same margin.
    if (current > 0 && arrow_left)
        Gui::draw_texture(Rect(static_cast<float>(width) * -0.48f, y, aw, ah), arrow_left);
    if (current < n - 1 && arrow_right)
        Gui::draw_texture(Rect(static_cast<float>(width) * 0.448f, y, aw, ah), arrow_right);

    if (!dot.empty() && dot.front()) {
        // dot[0] is the plain dot and sizes the row; dot[1] marks the current page, and without it
        // that page looks like the others.
        const engine::TextureRef& selected = dot.size() > 1 && dot[1] ? dot[1] : dot[0];
        const Vector2 d = picture_size(dot);
        const auto dot_y = static_cast<float>(round_half_even(dotRelativeCenterPos.y - d.y / 2));
        for (int i = 0; i < n; ++i) {
            // The row is centred on dotRelativeCenterPos.x: 3 dots of 20 pixels around 0 start at
            // -30, -10 and 10.
            const float x =
                dotRelativeCenterPos.x - d.x * static_cast<float>(n) / 2 + static_cast<float>(i) * d.x;
            if (i == k)
                Gui::draw_texture(Rect(static_cast<float>(round_half_even(x)), dot_y, d.x, d.y), selected);
            else
                Gui::draw_texture(Rect(x, dot_y, d.x, d.y), dot[0]);
        }
    }

    if (debug) draw_debug();
}

// k is the page nearest to s, so f stays within -0.5 and 0.5. With s = 1.3 and a rectangle 1000
// wide at x -500, k is 1 and f is 0.3: page 1 is drawn at -800 with alpha 0.7, page 2 at 200 with
// alpha 0.3.
void ImageDisplay::draw_pictures(float s, int k) const {
    const float f = s - static_cast<float>(k);
    const float x0 = imgRect.x - f * imgRect.width;
    const int n = static_cast<int>(img.size());
    auto draw = [&](int index, float x) {
        if (index < 0 || index >= n || !img[static_cast<std::size_t>(index)]) return;
        Gui::set_depth(0);
        Gui::draw_texture(Rect(x, imgRect.y, imgRect.width, imgRect.height),
                          img[static_cast<std::size_t>(index)]);
    };
    if (k >= 0 && k < n) {
        set_alpha(1 - std::abs(f));
        draw(k, x0);
    }
    // At most one neighbour is drawn: the earlier page for f below 0, the later one for f above 0,
    // none at 0.
    set_alpha(-f);
    if (-f > 0) draw(k - 1, x0 - imgRect.width);
    set_alpha(f);
    if (f > 0) draw(k + 1, x0 + imgRect.width);
}

void ImageDisplay::draw_debug() const {
    const SwipeControl& ctrl = *control();
    Gui::box(Rect(-2, -2, 4, 4), "", debugBoxStyle);
    Gui::box(imgRect, "imgRect with matrix", debugBoxStyle);
    Gui::box(ctrl.leftEdgeRectForClickSwitch, "<<", debugBoxStyle);
    Gui::box(ctrl.rightEdgeRectForClickSwitch, ">>", debugBoxStyle);
    Gui::box(ctrl.mouseRect, "mouseRect", debugBoxStyle);
    // The boxes above are in carousel space and need the matrix; the labels follow the pointer in
    // screen pixels, so it is reset in between.
    Gui::reset_matrix();
    const Vector2 p = engine::Input::pointer_position();
    const auto sw = static_cast<float>(engine::Screen::width());
    const auto sh = static_cast<float>(engine::Screen::height());
    Gui::label(Rect(p.x + 15, sh - p.y - 15, 200, 100), "screen-mouse: " + number(p.x) + ", " + number(p.y) +
                                                            "\nscreen-touch + gui: " + number(p.x) + ", " +
                                                            number(sh - p.y));
    const Vector3 v = ctrl.matrix.multiply_point(Vector3(p.x - sw / 2, p.y - sh / 2, 0));
    Gui::label(Rect(p.x + 15, sh - p.y + 15, 200, 100),
               "matrix-mouse: " + whole(v.x - sw / 2) + ", " + whole(v.y - sh / 2) +
                   "\nmatrix-touch + gui: " + whole(v.x - sw / 2) + ", " + whole(sh - v.y - sh / 2));
}

// --- aircraft -----------------------------------------------------------------------------------

std::optional<Layout> ImageDisplay_chopper::layout_for(int width, int height, Vector2 w, Vector2 high) const {
    // Rows match exact widths, so a width between them, such as 1136, gets none. Positive dot
    // offsets lie below the picture's centre and negative ones above, since y runs down.
    switch (width) {
        case 2048:
            return big(scaled(high, -0.5f, -0.5f, 1, 1), 280);
        // This row also looks at the height, and it moves the dots 100 pixels left of the
        // picture's centre.
        case 2560: {
            Layout row = big(scaled(high, -0.5f, -0.5f, 1.2f, 1.2f), height == 1440 ? -250.0f : -300.0f);
            row.dot_x = -100;
            return row;
        }
        case 2224:
            return big(scaled(high, -0.5f, -0.5f, 1.2f, 1.2f), 280);
        case 2436:
            return big(scaled(high, -0.6f, -0.355f, 1.2f, 0.95f), 180);
        case 2732:
            return big(scaled(high, -0.5f, -0.5f, 1.134f, 1.134f), 280);
        case 1920:
            return big(scaled(high, -0.5f, -0.35f, 1, 0.9f), -200);
        case 1800:
            return small(scaled(high, -0.5f, -0.35f, 1, 0.9f), -180);
        case 1600:
        case 1480:
        case 1440:
        case 1280:
        case 1066:
        case 1024:
            return small(scaled(w, -0.5f, -0.5f, 1, 1), 110);
        default:
            break;
    }
    if (width <= 999) return small(scaled(w, -0.5f, -0.5f, 1, 1), 120);
    return std::nullopt;
}

bool ImageDisplay_chopper::hidden() const { return cross_promotion_open(); }

void ImageDisplay_chopper::describe(engine::ClassInfo<ImageDisplay_chopper>& c) { describe_display(c); }
ENGINE_REGISTER(ImageDisplay_chopper);

// --- location -----------------------------------------------------------------------------------

std::optional<Layout> ImageDisplay_location::layout_for(int width, int, Vector2 w, Vector2) const {
    switch (width) {
        case 2560:
            return big(scaled(w, -0.625f, -0.5f, 1.25f, 1), -290);
        case 2048:
            return big(scaled(w, -0.55f, -0.55f, 1.1f, 1.1f), 300);
        case 2436:
            return big(scaled(w, -0.625f, -0.37f, 1.25f, 0.725f), 0);
        case 1920:
            return big(scaled(w, -0.48f, -0.35f, 0.96f, 0.7f), -200);
        case 1800:
            return small(scaled(w, -0.45f, -0.35f, 0.9f, 0.7f), -140);
        case 1600:
            return small(scaled(w, -0.4f, -0.25f, 0.8f, 0.5f), -140);
        case 1480:
            return small(scaled(w, -0.375f, -0.2f, 0.75f, 0.4f), -130);
        case 1440:
            return small(scaled(w, -0.35f, -0.2f, 0.7f, 0.4f), -120);
        case 1280:
            return small(scaled(w, -0.32f, -0.2f, 0.64f, 0.4f), -120);
        case 1066:
            return small(scaled(w, -0.26f, -0.2f, 0.52f, 0.35f), -120);
        case 1024:
            return small(scaled(w, -0.25f, -0.2f, 0.5f, 0.4f), -120);
        default:
            break;
    }
    // Reached by large widths without a case, such as 2224 and 2732; 1136 passes neither test and
    // gets no row.
    if (width >= 2001) return big(scaled(w, -0.5f, -0.5f, 1, 1), 280);
    if (width <= 999) return small(scaled(w, -0.5f, -0.42f, 1, 0.84f), 117);
    return std::nullopt;
}

bool ImageDisplay_location::hidden() const {
    // Set before either test, so the depth is 0 even in a frame that draws nothing.
    Gui::set_depth(0);
    return cross_promotion_open() || help_button::show_help;
}

void ImageDisplay_location::describe(engine::ClassInfo<ImageDisplay_location>& c) { describe_display(c); }
ENGINE_REGISTER(ImageDisplay_location);

// --- mission ------------------------------------------------------------------------------------

std::optional<Layout> ImageDisplay_mission::layout_for(int width, int, Vector2 w, Vector2 high) const {
    // The tests run from special to general: these three widths would also pass the 2001 test, and
    // 1136 the 1000 test, so they must come first. Here no width is left without a row.
    if (width == 2732 || width == 2224 || width == 2436)
        return big(scaled(high, -0.667f, -0.3735f, 1.334f, 1.334f), 280);
    if (width >= 2001) return big(scaled(high, -0.5f, -0.28f, 1, 1), 280);
    if (width == 1136) return small(scaled(w, -0.5f, -0.28f, 1, 1), 117);
    if (width >= 1000) return small(scaled(w, -0.5f, -0.28f, 1, 1), 140);
    return small(scaled(w, -0.45f, -0.28f, 0.9f, 1), 117);
}

bool ImageDisplay_mission::hidden() const {
    Gui::set_depth(0);
    return false;
}

void ImageDisplay_mission::describe(engine::ClassInfo<ImageDisplay_mission>& c) { describe_display(c); }
ENGINE_REGISTER(ImageDisplay_mission);

// --- completed badge ----------------------------------------------------------------------------

std::string GUI_completed::badge_key(int page) {
    if (page < 0 || page > 43) return {};
    if (page == 2) return "level6";
    if (page == 6) return "level2";
    return "level" + std::to_string(page);
}

void GUI_completed::on_frame() {
    const std::string key = badge_key(ScrollSnapRect_Mission::COMPLETED_selectedPage);
    // On a page without a key the Image keeps the state it had before.
    if (key.empty()) return;
    auto* image = game_object().get_component<engine::Image>();
    if (!image) {
        if (!warned_)
            engine::log::warning(Component::describe(), ": no Image to show as the completed badge");
        warned_ = true;
        return;
    }
    // Read afresh on each call, so a page change or a new completion shows without any
    // notification; a stored value other than 1 hides the badge.
    image->set_enabled(engine::Prefs::get_int(key) == 1);
}

void GUI_completed::describe(engine::ClassInfo<GUI_completed>&) {}
ENGINE_REGISTER(GUI_completed);

}  // namespace KORVA
