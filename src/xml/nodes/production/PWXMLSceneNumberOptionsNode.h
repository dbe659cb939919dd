#pragma once

class PWSceneNumberMgr;
class PWXML;

/// "SceneNumberOptions": how scene numbers show. What is missing or unreadable stays as it is.
class PWXMLSceneNumberOptionsNode {
public:
    static void Read(PWXML& xml, PWSceneNumberMgr& numbers);
    static void Write(PWXML& xml, const PWSceneNumberMgr& numbers);
};
