#pragma once

#include <string>

/// Makes the desktop start a program for the links of a scheme, with "-" and the link as its one argument.
/// The registration is a desktop entry of the user's, named as the scheme's default handler in mimeapps.list.
class CustomURLProtocol {
public:
    static constexpr int kAlreadyRegistered = -1;

    CustomURLProtocol(std::string scheme, std::string applicationPath)
        : mScheme(std::move(scheme)), mApplicationPath(std::move(applicationPath)) {}

    /// Both give the error code: 0, an errno value or kAlreadyRegistered. Another program's handler is left alone.
    int CreateCustomProtocol();
    int DeleteCustomProtocol();

    [[nodiscard]] const std::string& GetProtocolName() const { return mScheme; }
    /// The descriptions of the failures so far.
    [[nodiscard]] const std::string& GetErrorText() const { return mErrorText; }

private:
    /// Runs a step, which answers an error code or throws PWFileException, and records its outcome.
    int Attempt(int (CustomURLProtocol::*step)());
    int Register();
    int Unregister();
    void Failed();

    [[nodiscard]] std::string GetMimeType() const;
    [[nodiscard]] std::string GetEntryName() const;
    [[nodiscard]] std::string GetEntryPath() const;
    [[nodiscard]] std::string GetEntryText() const;

    std::string mScheme;
    std::string mApplicationPath;
    int mErrorCode = 0;
    std::string mErrorText;
};
