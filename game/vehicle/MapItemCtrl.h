#pragma once
// One kingdom row of the kingdom map: name, picture and the road piece that
// leads to it. The row's body is placed at a random horizontal offset (-70 to
// 69) on every fill so the road winds. Reached kingdoms show in colour with
// their road; kingdoms ahead are grey without road.
#include <memory>

#include "engine/core/routine.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Image;
class RectTransform;
class Text;
} // namespace eng

struct MapItemOptions : UIBehaviourOptions {
    int index = 0; // not used
};

class MapItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::RectTransform> Container;
    eng::Handle<eng::Text> NameText;
    eng::Handle<eng::Image> Thumb;
    eng::Handle<eng::GameObject> Path;
    eng::Handle<eng::RectTransform> PathMask;
    // Optional: gets a small copy of the kingdom's own picture, fully built.
    eng::Handle<eng::GameObject> ThumbHolder;
    int itemId = 0;
    std::shared_ptr<MapItemOptions> _data;

    void SetData(UIBehaviourOptionsPtr data) override;
    // Road reveal: the road grows over 3 s; at 2 s the picture pops and
    // loses its grey.
    void UnlockAnimation();
    bool isGray() const { return _gray; }

    static const eng::FieldTable& Fields();

private:
    void _SetGray(bool gray);
    eng::Routine _PopThumb();
    bool _gray = false;
    eng::RoutineHandle _pop;
};
