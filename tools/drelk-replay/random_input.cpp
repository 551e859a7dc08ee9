// The soak input generator: five hands, each a queue of planned key events.
#include "tools/drelk-replay/random_input.h"

#include <algorithm>
#include <cstdint>

#include "tools/drelk-replay/split_mix.h"

namespace {

constexpr uint32_t VK_ESCAPE = 27;
constexpr uint32_t VK_LEFT = 37;
constexpr uint32_t VK_RIGHT = 39;
constexpr uint32_t VK_MULTIPLY = 106;
constexpr uint32_t VK_SUBTRACT = 109;

constexpr uint32_t THRUST_KEYS[] = {'1', '2', 97, 98};  // 1, 2, numeric-pad 1 and 2

// Keys the game ignores: cursor up and down, space, return, A to Z, and the
// digits other than the thrust keys and the quit key, on both rows.
constexpr uint32_t NOISE_KEYS[] = {
    38,  40,  32,  13,  'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
    'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '3', '5', '6',
    '7', '8', '9', 96,  99,  101, 102, 103, 104, 105,
};

template <typename T, size_t N>
constexpr int32_t CountOf(const T (&)[N])
{
    return static_cast<int32_t>(N);
}

// A frame some frames after another; past the last possible frame it stays
// there, where no replay ever reaches.
int32_t Later(int32_t frame, int32_t delay)
{
    int64_t later = static_cast<int64_t>(frame) + delay;
    return later > INT32_MAX ? INT32_MAX : static_cast<int32_t>(later);
}

}  // namespace

RandomInput::RandomInput(uint64_t seed) : state(seed) {}

void RandomInput::EventsForFrame(int32_t frame, std::vector<ScriptEvent>& events)
{
    for (int hand = 0; hand < HAND_COUNT; ++hand) {
        std::vector<ScriptEvent>& queue = planned[hand];
        if (queue.empty()) {
            PlanBurst(static_cast<Hand>(hand), frame);
        }
        size_t due = 0;
        while (due < queue.size() && queue[due].frame == frame) {
            events.push_back(queue[due]);
            ++due;
        }
        queue.erase(queue.begin(), queue.begin() + static_cast<ptrdiff_t>(due));
    }
}

// No call takes two draws among its arguments: compilers evaluate arguments in
// different orders, and the events would differ between builds.
void RandomInput::PlanBurst(Hand hand, int32_t frame)
{
    switch (hand) {
    case HAND_THRUST: {
        int32_t start = Later(frame, Between(1, 60));
        int32_t hold = Between(2, 45);
        if (Between(0, 7) == 0) {
            PlanPress(hand, '1', start, hold);
            PlanPress(hand, '2', Later(start, Between(0, 3)), hold);
        } else {
            PlanPress(hand, THRUST_KEYS[Between(0, CountOf(THRUST_KEYS) - 1)], start, hold);
        }
        break;
    }
    case HAND_TURN: {
        int32_t start = Later(frame, Between(1, 40));
        int32_t hold = Between(1, 30);
        int32_t choice = Between(0, 4);  // 0 and 1 left, 2 and 3 right, 4 both
        if (choice == 4) {
            PlanPress(hand, VK_LEFT, start, hold);
            PlanPress(hand, VK_RIGHT, start, hold);
        } else {
            PlanPress(hand, choice < 2 ? VK_LEFT : VK_RIGHT, start, hold);
        }
        break;
    }
    case HAND_START: {
        int32_t start = Later(frame, Between(20, 400));
        PlanPress(hand, VK_ESCAPE, start, Between(1, 4));
        break;
    }
    case HAND_STAR: {
        int32_t start = Later(frame, Between(200, 2000));
        if (Between(0, 3) != 0) {
            // Pause, then resume.
            int32_t resume = Later(start, Between(5, 150) + 4);
            PlanPress(hand, VK_MULTIPLY, start, Between(1, 3));
            PlanPress(hand, VK_MULTIPLY, resume, Between(1, 3));
        } else {
            // Abort: hold one of star and minus, then press the other.
            bool starFirst = Between(0, 1) == 0;
            uint32_t first = starFirst ? VK_MULTIPLY : VK_SUBTRACT;
            uint32_t second = starFirst ? VK_SUBTRACT : VK_MULTIPLY;
            int32_t secondStart = Later(start, Between(1, 5));
            int32_t secondHold = Between(1, 5);
            PlanPress(hand, first, start, secondStart - start + secondHold + Between(0, 5));
            PlanPress(hand, second, secondStart, secondHold);
        }
        break;
    }
    case HAND_NOISE: {
        uint32_t key = NOISE_KEYS[Between(0, CountOf(NOISE_KEYS) - 1)];
        int32_t start = Later(frame, Between(20, 400));
        PlanPress(hand, key, start, Between(1, 20));
        break;
    }
    case HAND_COUNT:
        break;
    }
    std::stable_sort(planned[hand].begin(), planned[hand].end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
}

void RandomInput::PlanPress(Hand hand, uint32_t key, int32_t start, int32_t hold)
{
    planned[hand].push_back({start, true, key});
    planned[hand].push_back({Later(start, hold), false, key});
}

uint64_t RandomInput::NextRandom()
{
    return SplitMix64(state);
}

int32_t RandomInput::Between(int32_t low, int32_t high)
{
    uint64_t span = static_cast<uint64_t>(high - low) + 1;
    return low + static_cast<int32_t>(NextRandom() % span);
}
