#pragma once

// Where one mission row stands: open, complete with its reward waiting, or paid.
enum class TaskState { Default = 0, Complete = 1, Received = 2 };
