#pragma once

/// What a visitor tells the walk that called it.
enum class PWVisitorStatus { Continue = 0, Stop = 1 };
