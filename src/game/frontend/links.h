// Outside links from the main menu: the cross-promotion panel and its store buttons, the social and
// web-page buttons, the rating prompt and the game-services button. Every address is a field that
// content gives; they are opened through the engine's links service.
//
// Statics owned here: OtherSims.other_Sims (the promotion panel is open; the older carousels'
// pictures hide while it is set).
#pragma once

#include <string>

#include "engine/engine.h"

namespace KORVA {

// The promotion button: toggles the panel, and drops any launch code and fly request.
class OtherSims : public engine::Behaviour {
  public:
    static inline bool other_Sims = false;

    engine::Ref<engine::GameObject> otherSims_background;

    void MoreGames();

    void on_create() override;

    static void describe(engine::ClassInfo<OtherSims>& c);

  private:
    bool warned = false;
};

// A promoted app's store button: the tablet edition's page on tablet widths, the phone's otherwise.
class PromotedAppInfo : public engine::Behaviour {
  public:
    std::string tabletAddress;
    std::string phoneAddress;

    void Quillet_button();

    // Screen widths, in pixels, that get the tablet edition.
    static bool is_tablet_width(int width);

    template <class T>
    static void describe_fields(engine::ClassInfo<T>& c) {
        using Address = std::string T::*;
        using Press = void (T::*)();
        c.field("tabletAddress", static_cast<Address>(&T::tabletAddress))
            .field("phoneAddress", static_cast<Address>(&T::phoneAddress))
            .method("Quillet_button", static_cast<Press>(&T::Quillet_button));
    }
};

class OtherSims_ValtrinInfo : public PromotedAppInfo {
  public:
    static void describe(engine::ClassInfo<OtherSims_ValtrinInfo>& c) { describe_fields(c); }
};

class OtherSims_MorvaneInfo : public PromotedAppInfo {
  public:
    static void describe(engine::ClassInfo<OtherSims_MorvaneInfo>& c) { describe_fields(c); }
};

// The social page: its in-app link, then its web address, in one press.
class Facebook_page : public engine::Behaviour {
  public:
    std::string facebookApp;
    std::string facebookAddress;

    void OpenFacebookPage();

    static void describe(engine::ClassInfo<Facebook_page>& c);
};

class Twitter : public engine::Behaviour {
  public:
    std::string followAddress;

    void Twitter_Follow();

    static void describe(engine::ClassInfo<Twitter>& c);
};

// Asks the object "Pellrater" for the rating prompt; nothing happens when there is none.
class RateTheApp : public engine::Behaviour {
  public:
    void Rate_The_App();

    static void describe(engine::ClassInfo<RateTheApp>& c);
};

// The game-services button: only its click.
class GameCenter_btn : public engine::Behaviour {
  public:
    void GameCenter();

    static void describe(engine::ClassInfo<GameCenter_btn>& c);
};

// The promotion panel's background image, shown exactly while the panel is open.
class GUI_OtherSims_background : public engine::Behaviour {
  public:
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_OtherSims_background>& c);
};

// The web-page button, a screen-space texture: a press inside it shows the pressed picture and
// opens the maker's web page.
class Base : public engine::Behaviour {
  public:
    engine::TextureRef guiFreeFlight;
    engine::TextureRef guiFreeFlight_tapped;
    std::string webAddress;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Base>& c);
};

// A thank-you picture, a screen-space texture, hidden at creation. Its show sequence is started by
// nothing.
class ThankYou : public engine::Behaviour {
  public:
    engine::Sequence ShowThanks();

    void on_create() override;

    static void describe(engine::ClassInfo<ThankYou>& c);
};

}  // namespace KORVA
