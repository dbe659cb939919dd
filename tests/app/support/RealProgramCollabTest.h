#pragma once

#include "tests/app/support/RealProgramTest.h"
#include "tests/collab/support/CollabRouterFixture.h"

/// The base of tests that run the program collaborating through the tests' router on 127.0.0.1, which the program
/// trusts through its settings.
class RealProgramCollabTest : public RealProgramTest {
protected:
    /// The router ends by itself after that many seconds, should a test leave it running.
    explicit RealProgramCollabTest(int routerLife) : router(routerLife) {}

    void SetUp() override;

    /// File > Collaborate, and Host with the script of that title in front as Ann; returns once the Collaboration
    /// window shows and is no longer connecting.
    void Host(const QString& title);
    /// The session ID that the host's Collaboration window shows, copied from its field, which lies under the
    /// writer's name at the window's top left.
    QString SessionId();
    /// Starts a copy that joins the session, with a runtime folder of its own so that it does not hand its arguments
    /// to the host's program; the host lets it in, and its script's window (titled `title`) and its Collaboration
    /// window go to `left` on the screen. `own` holds what the copy's environment has differently.
    void Join(QProcess& process, const QString& id, const QString& name, const QString& title, int left,
              const QProcessEnvironment& own = {});

    const CollabRouterFixture router;
};
