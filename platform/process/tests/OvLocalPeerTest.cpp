#include "process/OvLocalPeer.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace OvLocalPeerTests {

TEST(OvLocalPeer, TheKernelNamesTheProcessAndUserAtTheOtherEnd)
{
    int pair[2] = {-1, -1};
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(OvLocalPeer::isSameUser(pair[0]));
    EXPECT_EQ(OvLocalPeer::processId(pair[0]), QCoreApplication::applicationPid());
    ::close(pair[0]);
    ::close(pair[1]);
}

TEST(OvLocalPeer, WhatIsNoSocketNamesNobody)
{
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(::pipe(pipeEnds), 0);
    for (qintptr descriptor : {qintptr(-1), qintptr(pipeEnds[0])}) {
        EXPECT_FALSE(OvLocalPeer::isSameUser(descriptor)) << descriptor;
        EXPECT_EQ(OvLocalPeer::processId(descriptor), -1) << descriptor;
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

} // namespace OvLocalPeerTests
