// Several observers of one run, as the loop's one observer.
#pragma once

#include <initializer_list>
#include <vector>

#include "app/shell.h"

// Passes every call on to a list of observers, in the order they were given. The calls without a
// result reach all of them; the two that return a bool stop at the first observer answering true,
// so the place in the list decides who wins.
class RunObservers final : public RunObserver {
public:
    // Only the pointers are copied: the caller keeps the observers, and each must be non-null and
    // outlive this object.
    RunObservers(std::initializer_list<RunObserver*> observers) : observers(observers) {}

    void KeyReached(uint32_t virtualKey, bool down) override
    {
        for (RunObserver* observer : observers) {
            observer->KeyReached(virtualKey, down);
        }
    }
    void FrameRan(const Engine& app) override
    {
        for (RunObserver* observer : observers) {
            observer->FrameRan(app);
        }
    }
    void ScreenshotAsked(const Engine& app) override
    {
        for (RunObserver* observer : observers) {
            observer->ScreenshotAsked(app);
        }
    }
    void PictureAsked(const Engine& app) override
    {
        for (RunObserver* observer : observers) {
            observer->PictureAsked(app);
        }
    }
    void RunRestarted(int32_t startBestScore, int32_t startBestHeight) override
    {
        for (RunObserver* observer : observers) {
            observer->RunRestarted(startBestScore, startBestHeight);
        }
    }
    // The first observer with a pick has it taken.
    bool TakeRunToWatch(RecordedRun& run, int32_t& atFrame) override
    {
        // Once one observer has answered true the rest are not asked, so a second pick cannot
        // overwrite run and atFrame.
        for (RunObserver* observer : observers) {
            if (observer->TakeRunToWatch(run, atFrame)) {
                return true;
            }
        }
        return false;
    }
    // The first observer that takes the event has it.
    bool TakesEvent(const ShellEvent& event) override
    {
        for (RunObserver* observer : observers) {
            if (observer->TakesEvent(event)) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<RunObserver*> observers;
};
