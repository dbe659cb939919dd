#pragma once

/// A window of the toolkit, which code below the windows only passes on. It points to a QWidget, or is null.
using PWWindowHandle = void*;
