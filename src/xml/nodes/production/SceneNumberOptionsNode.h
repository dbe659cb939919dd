#pragma once

class PWSceneNumberMgr;
class PWXML;

/// "SceneNumberOptions": how scene numbers show. What is missing or unreadable stays as it is.
void ReadSceneNumberOptions(PWXML& xml, PWSceneNumberMgr& numbers);
void WriteSceneNumberOptions(PWXML& xml, const PWSceneNumberMgr& numbers);
