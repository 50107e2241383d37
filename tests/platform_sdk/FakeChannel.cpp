/*
 * Storage for the statics through which tests reach the channel.
 */
#include "FakeChannel.h"

FakeChannel* FakeChannel::current = nullptr;
FakeChannel::Script FakeChannel::next;
