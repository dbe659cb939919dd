#pragma once

#include "core/errors/PWException.h"

/// Speech is not to be had: the synthesiser would not start, or it knows no voice.
class PWTextToSpeechException : public PWException {
public:
    PWTextToSpeechException() : PWException("error", 0) {}
};
