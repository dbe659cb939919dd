#pragma once

#include <string>

/// The display behind a PWProgressUpdater. Nested runs show as the outermost, which moves in steps of over 1%.
class PWProgressUpdaterImp {
public:
    virtual ~PWProgressUpdaterImp() = default;

    void Start(const std::string& title, int maximum, bool hidden);
    void Update(int value);
    void Stop();

protected:
    virtual void DoStart(const std::string& title, int maximum, bool hidden) = 0;
    virtual void DoSetPosition(int position) = 0;
    virtual void DoStop() = 0;

private:
    int mDepth = 0;
    int mMaximum = 0;
    int mShown = 0;
};
