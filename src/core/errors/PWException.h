#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

/// The system's failure: a message and a code. The message is read with GetMessage(), not what();
/// pw::DescribeException() picks the right one for any exception.
class PWException : public std::exception {
public:
    explicit PWException(std::string message, int code = 0) : mMessage(std::move(message)), mCode(code) {}

    [[nodiscard]] virtual std::string GetMessage() const { return mMessage; }
    [[nodiscard]] virtual int GetCode() const { return mCode; }

private:
    std::string mMessage;
    int mCode;
};

/// A failed file operation. The code, where there is one, is an errno value.
class PWFileException : public PWException {
public:
    explicit PWFileException(std::string message) : PWException(std::move(message)) {}
    explicit PWFileException(int code) : PWException("File error", code) {}
};

class PWDiskFullException : public PWFileException {
public:
    explicit PWDiskFullException(int code) : PWFileException(code) {}
};

class PWFileVersionException : public PWFileException {
public:
    using PWFileException::PWFileException;
    PWFileVersionException() : PWFileException("File version error") {}
};

class PWPathNotFoundException : public PWFileException {
public:
    using PWFileException::PWFileException;
};

/// Stored data that is cut short, or whose lengths and counts cannot be true.
class PWCorruptedFileException : public PWException {
public:
    PWCorruptedFileException() : PWException("Corrupted file") {}
};

/// An operation that a platform implementation does not provide.
class PWUnimplementedException : public PWException {
public:
    explicit PWUnimplementedException(const char* message) : PWException(message) {}
};

class PWUnrecognizedOSException : public PWException {
public:
    PWUnrecognizedOSException() : PWException("Unrecognized Operating System") {}
};

/// A broken invariant, with two numbers that help to find it.
class PWAssert : public PWException {
public:
    PWAssert(int first, int second) : PWException("Assertion failed"), mFirst(first), mSecond(second) {}

    [[nodiscard]] int GetFirst() const { return mFirst; }
    [[nodiscard]] int GetSecond() const { return mSecond; }

private:
    int mFirst;
    int mSecond;
};

/// A failure whose code is part of its type, so that it can be caught on its own.
template <int Code>
class PWRuntimeException : public PWException {
public:
    explicit PWRuntimeException(std::string message) : PWException(std::move(message), Code) {}
};

/// There is no default printer. Callers that only want its paper carry on with built-in values.
class PWNoDefaultPrinterException : public std::logic_error {
public:
    PWNoDefaultPrinterException() : std::logic_error("Missing default printer.") {}
};
