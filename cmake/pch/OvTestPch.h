// Precompiled for every test program: GoogleTest and the Qt headers tests use.
#pragma once
#include "OvWidgetsPch.h"
#ifdef __cplusplus
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtCore/QTemporaryDir>
#include <QtCore/QFile>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QCoreApplication>
#endif
