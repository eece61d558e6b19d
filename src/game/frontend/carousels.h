// The menu's page-snap carousels: a retained-UI scroll view whose content children are pages laid out
// edge to edge, one per view width (or height), that snaps to whole pages after a drag or a button
// click and stores the shown page's value in the preference store every frame.
//
// ScrollSnapRect_Chopper chooses the aircraft ("vehicle", with its display name and
// Fly_control.chopper), ScrollSnapRect_Location the free-flight location ("location", with a warning
// object on the last page) and ScrollSnapRect_Mission the mission ("mission", with
// ScrollSnapRect_Mission.COMPLETED_selectedPage for the completed badge). The mechanism is shared in
// ScrollSnapRect; the three classes add their page table and what the current page drives.
//
// The behaviour sits on the scroll view's own object, next to its ScrollRect, its RectTransform (the
// page size) and the AudioSource that plays at every drag end. UI units are screen pixels.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace KORVA {

class ScrollSnapRect : public engine::Behaviour {
  public:
    // --- set per object in the level content ---
    int startingPage = 0;                  // replaced by the page of the stored value when there is one
    float fastSwipeThresholdTime = 0.3f;   // seconds of real time: longest drag that still flicks
    int fastSwipeThresholdDistance = 100;  // shortest content movement that flicks
    float decelerationRate = 10;           // per second: speed factor of the glide
    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> nextButton;
    engine::TextureRef unselectedPage;
    engine::TextureRef selectedPage;
    engine::Ref<engine::GameObject> pageSelectionIcons;  // one child with an Image per page

    // --- state, set at start ---
    int _fastSwipeThresholdMaxLimit = 0;  // one page width (height when vertical)
    engine::Ref<engine::ScrollRect> _scrollRectComponent;
    engine::Ref<engine::RectTransform> _scrollRectRect;
    engine::Ref<engine::RectTransform> _container;
    bool _horizontal = false;
    int _pageCount = 0;
    int _currentPage = 0;  // the page shown, or the one being glided to
    bool _lerp = false;
    engine::Vector2 _lerpTo;
    std::vector<engine::Vector2> _pagePositions;  // content position that centres page i
    bool _dragging = false;
    float _timeStamp = 0;  // real time of the drag's first move
    engine::Vector2 _startPosition;
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = -1;  // page whose icon shows selectedPage; -1 for none
    std::vector<engine::Ref<engine::Image>> _pageSelectionImages;

    // Lays the pages out and fills _pagePositions.
    void SetPagePositions();
    // Shows a page at once (clamped to the pages).
    void SetPage(int aPageIndex);
    // Starts a glide to a page (clamped); the current page changes now, not when the glide ends.
    void LerpToPage(int aPageIndex);
    // The page whose position is nearest to the content's; ties go to the lower page.
    int GetNearestPage();
    void InitPageSelection();
    void SetPageSelection(int aPageIndex);
    void NextScreen();
    void PreviousScreen();

    void on_first_frame() override;
    void on_frame() override;
    void on_drag_begin(const engine::DragEvent& event) override;
    void on_drag(const engine::DragEvent& event) override;
    void on_drag_end(const engine::DragEvent& event) override;

  protected:
    // The class's Setup_*: the stored selection into startingPage.
    virtual void read_stored_selection() = 0;
    // The per-frame store of the current page.
    virtual void store_current_page() = 0;

    // startingPage = the page whose value equals what is stored under `key`, if any.
    void read_selection(std::string_view key, std::span<const std::string_view> values);
    // Stores the current page's value under `key`; false for a page beyond the table.
    bool store_selection(std::string_view key, std::span<const std::string_view> values) const;

  private:
    void glide();
    engine::Vector2 content_position() const;
    int clamp_page(int index) const;
};

class ScrollSnapRect_Chopper : public ScrollSnapRect {
  public:
    engine::Ref<engine::Text> chopper_name;  // shows the current aircraft's display name

    void Setup_Chopper();

    static void describe(engine::ClassInfo<ScrollSnapRect_Chopper>& c);

  protected:
    void read_stored_selection() override { Setup_Chopper(); }
    void store_current_page() override;
};

class ScrollSnapRect_Location : public ScrollSnapRect {
  public:
    engine::Ref<engine::GameObject> warningMemory;  // shown only on the last location page

    void Setup_Location();

    static void describe(engine::ClassInfo<ScrollSnapRect_Location>& c);

  protected:
    void read_stored_selection() override { Setup_Location(); }
    void store_current_page() override;
};

class ScrollSnapRect_Mission : public ScrollSnapRect {
  public:
    static inline int COMPLETED_selectedPage = 0;  // the current page, for the completed badge

    void Setup_Mission();

    static void describe(engine::ClassInfo<ScrollSnapRect_Mission>& c);

  protected:
    void read_stored_selection() override { Setup_Mission(); }
    void store_current_page() override;
};

}  // namespace KORVA
