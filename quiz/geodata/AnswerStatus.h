// How an item fared in the current (or last) test. Every item starts Remaining; starting a test
// sets every item back to Remaining, and the verdict on an asked question makes it Correct or
// Incorrect. The values are the score report's columns, in order.
#pragma once

#include <cstdint>

enum class AnswerStatus : std::int16_t { Correct = 0, Incorrect = 1, Remaining = 2 };
