#pragma once

/// What Typewise is offering.
enum class TypewiseState { Idle = 0, List = 1, ElementsMenu = 2, Alternates = 3 };
