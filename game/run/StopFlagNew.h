#pragma once

// How an attachment is asked to end: not at all, with its ending, or without it.
enum class StopFlagNew { DONT_STOP = 0, STOP = 1, STOP_NO_ENDING = 2 };
