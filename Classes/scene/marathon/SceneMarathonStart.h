#pragma once

#include <vector>

#include "base/controls/IPageListener.h"
#include "scene/SceneAdSupport.h"

class MarathonMissions;
class PagesControl;
namespace gv {
class LabelTTF;
class Layer;
}  // namespace gv

// The marathon's entry and the screen a run returns to: the current mission with its tasks and
// prize on one page, the marathon records on the other, the play button (resuming a saved run)
// and, when a run is saved, the replay button. A mission found complete is paid and the next one
// slides in.
class SceneMarathonStart : public SceneAdSupport, public IPageListener {
  public:
    static constexpr const char* kEnteredKey = "MarathonEntered";
    static constexpr const char* kPageKey = "ChapterMarathonIndex";
    static constexpr float kAdvanceDelay = 3.7f;
    // The records page's title.
    static constexpr int kRecordsTitleTag = 0x3b01;

    static SceneMarathonStart* create() { return gv::createObject<SceneMarathonStart>(); }
    // Whether the start screen has ever been built (the main menu marks the entry as new until then).
    static bool hasEntered();
    static void confirmEntered();

    ~SceneMarathonStart() override;

    void buildUI() override;
    void buildControls();
    void buildPanel();
    // Fills the mission page; pays and advances a completed mission. True when it advanced.
    bool buildMissions(gv::Node* page);
    void buildMissionInLayer(gv::Node* layer);
    void buildStats(gv::Node* page);
    void onPlay(gv::Object* item);
    void onReplay(gv::Object* item);

    void onPageChanged(int page) override;
    void onSelectPage(int) override {}
    void onPressPage(int, const gv::Point&) override {}
    void onUnPressPage(int, const gv::Point&) override {}

    PagesControl* getPages() const { return pages_; }
    gv::MenuItem* getPlayItem() const { return playItem_; }
    gv::MenuItem* getReplayItem() const { return replayItem_; }
    // The layer of the mission shown first, which slides away when a mission advances.
    gv::Node* getMissionLayer() const { return missionLayer_; }
    // The task texts of the last mission built.
    const std::vector<gv::LabelTTF*>& getTaskLabels() const { return taskLabels_; }

  private:
    MarathonMissions* missions_ = nullptr;  // retained
    PagesControl* pages_ = nullptr;         // child of the content layer
    gv::Node* missionLayer_ = nullptr;
    gv::MenuItem* playItem_ = nullptr;
    gv::MenuItem* replayItem_ = nullptr;
    std::vector<gv::LabelTTF*> taskLabels_;
};
