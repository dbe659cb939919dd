#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class QComboBox;
class QLayout;
class QPushButton;

// What the two pages of the Find/Goto dialog have in common.

/// A drop-down list that can be typed in, and neither completes nor keeps what is typed.
[[nodiscard]] QComboBox* MakeTypedChoice();
/// Keeps what has been typed, or else the place of the choice, and signals nothing.
void RefillChoices(QComboBox& field, const std::vector<std::string>& choices);
[[nodiscard]] QLayout* MakeButtonColumn(std::initializer_list<QPushButton*> buttons);
