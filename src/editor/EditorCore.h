#pragma once

#include <string>

namespace orv {

struct ParamModel;
struct MainControls;
class Communications;
class GraphWidget;
class MenuVisibility;
class UndoHistory;
class UserInterface;

// What every part of the main window works on: the parameter model, the link, the undo history,
// the user interface, the controls and the graph. The window owns them; its collaborators (pages,
// edit routing, connection) each take this by reference and know nothing of one another.
struct EditorCore {
    ParamModel& model;
    MenuVisibility& visibility;
    Communications& link;
    UndoHistory& undo;
    UserInterface& ui;
    MainControls& controls;
    GraphWidget& graph;
};

// What a collaborator asks of the window around it. The window answers by handing the request to
// the collaborator that owns it, or to a secondary window.
class EditorWindow {
public:
    virtual ~EditorWindow() = default;

    virtual void RefreshPage() = 0;
    virtual void cmdPage_Init0() = 0;
    // Mic2, AuxOut, the record page and the third input option exist only on the full model.
    virtual void ApplyDeviceModel(bool reduced) = 0;
    virtual void SetMainWindowEnabled(bool enabled) = 0;
    virtual void SetCaption(const std::string& caption) = 0;

    // The secondary windows.
    virtual void OpenEffectWindow() = 0;
    virtual void OpenRecordingWindow() = 0;
    virtual void CloseRecordingWindow() = 0;
    // The device control window, while open, reloads its controls from the table.
    virtual void ReloadDeviceControl() = 0;
};

} // namespace orv
