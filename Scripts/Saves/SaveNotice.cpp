#include "Scripts/Saves/SaveNotice.h"

#include "Engine/Core/World.h"
#include "Scripts/Initer.h"
#include "Scripts/Saves/SaveLoad.h"

namespace {
// The one notice of the run: a second bootstrap scene's copy removes itself.
engine::Ref<SaveNotice> g_notice;
}  // namespace

void SaveNotice::OnCreate() {
    if (g_notice && g_notice.Get() != this) {
        GetWorld().Destroy(&GetObject());
        return;
    }
    g_notice = this;
    GetObject().KeepAcrossLoads();
    Initer* initer = Initer::Instance.Get();
    if (!initer || !initer->SaveLoad) return;
    Listen(initer->SaveLoad->OnSaveFailed, &SaveNotice::Show);
    if (initer->SaveLoad->SavesFailing()) Show();
}

bool SaveNotice::Shown() const {
    const engine::Object* view = View.Get();
    return view && view->ActiveSelf();
}

void SaveNotice::Show() {
    _left = Duration;
    if (engine::Object* view = View.Get()) view->SetActive(true);
    BringToFront();
}

void SaveNotice::Hide() {
    _left = 0;
    if (engine::Object* view = View.Get()) view->SetActive(false);
}

void SaveNotice::OnFrame() {
    if (!Shown()) return;
    // A scene loaded since it was shown lies over it: drawn in tree order, the notice goes last.
    BringToFront();
    // Real time: the pause and the result panels stop the game's clock, not the player's reading.
    _left -= static_cast<float>(GetWorld().Time().unscaledDelta);
    if (_left <= 0) Hide();
}

void SaveNotice::BringToFront() {
    engine::Object& self = GetObject();
    if (self.Parent()) return;
    const int last = static_cast<int>(GetWorld().RootCount()) - 1;
    if (self.SiblingIndex() != last) self.SetSiblingIndex(last);
}
