// What the swipe carousels show. Each picture display draws one swipe control (swipe_carousels.h) with
// the immediate-mode GUI: the picture at the swipe position with its neighbours sliding in and
// cross-fading, an arrow on each side that still has a picture, and a row of page dots. At creation it
// lays itself out by the screen's exact pixel width and configures its control (page width, last
// index, input and edge rectangles, set-up); while painting it hands the control the transform from
// carousel space to the screen.
//
// Carousel space: origin at matrixPosition on the screen, x right, y down, screen pixels.
//
// GUI_completed shows the image on its own object while the mission on the page-snap mission
// carousel's current page has been completed ("level" + mission number is 1).
#pragma once

#include <optional>
#include <vector>

#include "engine/engine.h"
#include "game/frontend/swipe_carousels.h"

namespace KORVA {

class ImageDisplay : public engine::Behaviour {
  public:
    std::vector<engine::TextureRef> img;
    std::vector<engine::TextureRef> img_high;  // only its first picture's size is used
    engine::Rect imgRect;
    engine::TextureRef arrow_left;
    engine::TextureRef arrow_right;
    int arrow_width = 0;
    int arrow_height = 0;
    bool centerMatrixOnScreen = true;  // the position is always set from the screen
    engine::Vector3 matrixPosition;
    engine::Vector3 prevMatrixPosition;
    float matrixAngle = 0;  // degrees
    float previousAngle = 0;
    engine::Quaternion quat = engine::Quaternion::identity();
    engine::Matrix4x4 matrix;
    bool expandInputAreaToFullWidth = false;
    std::vector<engine::TextureRef> dot = std::vector<engine::TextureRef>(2);
    engine::Vector2 dotRelativeCenterPos;
    bool debug = false;
    engine::GuiStyle debugBoxStyle;

    // The layout one screen width gives: picture rectangle, dot row offset and arrow size.
    struct Layout {
        engine::Rect rect;
        std::optional<float> dot_x;
        float dot_y = 0;
        int arrow_width = 0;
        int arrow_height = 0;
    };

    void on_create() override;
    void on_gui() override;

    virtual SwipeControl* control() const = 0;

  protected:
    // The row for this screen; none for a width the table does not list. w: first picture of img,
    // high: first picture of img_high.
    virtual std::optional<Layout> layout_for(int width, int height, engine::Vector2 w,
                                             engine::Vector2 high) const = 0;
    // Screen height over this, for the origin's y.
    virtual float height_divisor() const = 0;
    // Whether nothing is drawn this frame; the location and mission displays set the depth first.
    virtual bool hidden() const = 0;
    // Y of the arrows in carousel space.
    virtual float arrow_y(int width, int height) const = 0;

  private:
    void draw_pictures(float s, int k) const;
    void draw_debug() const;
    engine::Vector2 picture_size(const std::vector<engine::TextureRef>& pictures) const;
    bool warned_ = false;
};

class ImageDisplay_chopper : public ImageDisplay {
  public:
    engine::Ref<SwipeControl_chopper> swipeCtrl;

    SwipeControl* control() const override { return swipeCtrl.get(); }
    static void describe(engine::ClassInfo<ImageDisplay_chopper>& c);

  protected:
    std::optional<Layout> layout_for(int width, int height, engine::Vector2 w,
                                     engine::Vector2 high) const override;
    float height_divisor() const override { return 1.6f; }
    bool hidden() const override;
    float arrow_y(int, int height) const override { return static_cast<float>(height) * -0.1f; }
};

class ImageDisplay_location : public ImageDisplay {
  public:
    engine::Ref<SwipeControl_location> swipeCtrl;
    bool show_vietnam = true;

    SwipeControl* control() const override { return swipeCtrl.get(); }
    static void describe(engine::ClassInfo<ImageDisplay_location>& c);

  protected:
    std::optional<Layout> layout_for(int width, int height, engine::Vector2 w,
                                     engine::Vector2 high) const override;
    float height_divisor() const override { return 3.6f; }
    bool hidden() const override;
    float arrow_y(int width, int) const override { return static_cast<float>(width) * -0.035f; }
};

class ImageDisplay_mission : public ImageDisplay {
  public:
    engine::Ref<SwipeControl_mission> swipeCtrl;
    bool show_vietnam = true;

    SwipeControl* control() const override { return swipeCtrl.get(); }
    static void describe(engine::ClassInfo<ImageDisplay_mission>& c);

  protected:
    std::optional<Layout> layout_for(int width, int height, engine::Vector2 w,
                                     engine::Vector2 high) const override;
    float height_divisor() const override { return 3.6f; }
    bool hidden() const override;
    float arrow_y(int width, int) const override { return static_cast<float>(width) * -0.035f; }
};

// The completed badge beside the page-snap mission carousel.
class GUI_completed : public engine::Behaviour {
  public:
    // The preference key of a page's badge; empty for a page without one. Pages 2 and 6 launch
    // missions 6 and 2, so their keys are swapped.
    static std::string badge_key(int page);

    void on_frame() override;
    static void describe(engine::ClassInfo<GUI_completed>& c);

  private:
    bool warned_ = false;
};

// Whether the cross-promotion panel is open; false while nothing registers it.
bool cross_promotion_open();

}  // namespace KORVA
