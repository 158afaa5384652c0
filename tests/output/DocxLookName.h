// The running test's name and a count, naming the .docx packages the tests
// keep for a look with a real word processor (TDocxPackage::KeepForLook).
#pragma once

#include <QString>
#include <gtest/gtest.h>

inline QString DocxLookName()
{
    static int count = 0;
    const auto *info = testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("%1-%2-%3")
        .arg(QLatin1String(info->test_suite_name()), QLatin1String(info->name()))
        .arg(++count);
}
