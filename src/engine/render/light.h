// Lights. Intensity may be negative: the back ends add colour x intensity to the light falling on
// a surface like any other light, so a negative light takes light away (the sum is clamped at 0).
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/math/color.h"

namespace engine {

enum class LightType { directional, point, spot };

template <>
struct EnumNames<LightType> {
    static constexpr std::pair<std::string_view, LightType> values[] = {
        {"directional", LightType::directional}, {"point", LightType::point}, {"spot", LightType::spot}};
};

class Light final : public SwitchableComponent {
  public:
    std::string_view type_name() const override { return "Light"; }

    LightType type() const { return type_; }
    void set_type(LightType t) { type_ = t; }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    float intensity() const { return intensity_; }
    void set_intensity(float i) { intensity_ = i; }
    // Reach of point and spot lights, metres.
    float range() const { return range_; }
    void set_range(float r) { range_ = r; }
    // Full cone angle of a spot light, degrees.
    float spot_angle() const { return spot_angle_; }
    void set_spot_angle(float degrees) { spot_angle_ = degrees; }

    static void describe(ClassInfo<Light>& c);

  protected:
    void on_activated() override;
    void on_deactivated() override;

  private:
    LightType type_ = LightType::point;
    Color color_ = Color::white();
    float intensity_ = 1;
    float range_ = 10;
    float spot_angle_ = 30;
};

}  // namespace engine
