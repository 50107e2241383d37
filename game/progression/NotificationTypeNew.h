#pragma once

// Notice kinds of the red-dot notices. Minimal: the kind the profile raises.
enum class NotificationTypeNew { AchiementFinished };
