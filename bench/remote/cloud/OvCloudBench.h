#pragma once
// The two figures of the cloud bench, each printing its rounds and ratio;
// each returns how many goals it missed.
namespace OvCloudBench {
int dropFigure();
int pushFigure();
} // namespace OvCloudBench
