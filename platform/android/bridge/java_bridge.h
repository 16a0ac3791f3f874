#pragma once

// The Android bridge as the system's code sees it, in one include.
#include "platform/android/bridge/java_class.h"
#include "platform/android/bridge/java_exception.h"
#include "platform/android/bridge/java_object.h"
#include "platform/android/bridge/java_proxy.h"
#include "platform/android/bridge/java_value.h"
