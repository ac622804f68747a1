#pragma once

// The day clock's side of saving. A save request only marks the save as wanted; the day clock
// writes it at its next pass, in two steps frames apart, so that the city is written between
// passes and the screenshot shows a settled frame:
//
//   at the start of every pass, also while the game is paused:
//     if (handOver.TakeUpSaveRequest()) { wait one frame; handOver.WriteTakenSave(); }
//     while (handOver.IsSaving()) wait one frame;
//     if (handOver.ScreenshotPending()) {
//         handOver.PrepareScreenshot(); wait for the end of the frame; handOver.TakeScreenshot();
//     }
//   the daily and continuous passes wait while ScreenshotPending() is true.
//
// Every request made before WriteTakenSave is served by it: a slot save and an automatic save
// asked for together are both written, and each automatic save ends its event in the event queue.
namespace veltrane::game {

class SaveHandOver {
public:
    virtual ~SaveHandOver() = default;

    // True while a save is being written; the day clock holds.
    virtual bool IsSaving() const = 0;
    // Takes up the waiting requests; true when there were any.
    virtual bool TakeUpSaveRequest() = 0;
    // Writes every request taken up or made since: city files, index entries, the settings file.
    virtual void WriteTakenSave() = 0;
    // A written save still wants its screenshot and notice.
    virtual bool ScreenshotPending() const = 0;
    // Hides the notice that asks the player not to quit, so the screenshot does not show it.
    virtual void PrepareScreenshot() = 0;
    // At the end of the frame: captures the screen, writes each pending screenshot and queues the
    // one-time notices.
    virtual void TakeScreenshot() = 0;
};

}  // namespace veltrane::game
