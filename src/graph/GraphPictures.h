#pragma once

class QImage;

namespace orv {

// Where the graph takes its pictures from: the skin cache in the editor, drawn stand-ins in tests.
class GraphPictures {
public:
    static constexpr int kBypass = 226;
    static constexpr int kMarkerLocked = 279;
    static constexpr int kBackground = 303;
    static constexpr int kMarkerSelectedBase = 325; // + marker number 0..16
    static constexpr int kMarkerBase = 342;         // + marker number 0..16
    static constexpr int kMarkerNumbers = 17;

    virtual ~GraphPictures() = default;
    // Makes sure the pictures are decoded; called whenever the graph re-creates its layers.
    virtual void Load() {}
    // The picture of an id, or nullptr when there is none (then nothing is drawn).
    virtual const QImage* Picture(int id) const = 0;
};

} // namespace orv
