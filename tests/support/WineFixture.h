#pragma once
// The folders of the Wine route's tests: a source document and a compiler folder whose names need
// short forms (a blank in each), beside the test's program; every window of a test is gone after it.

#include "support/AppFixture.h"

#include <QByteArray>
#include <QString>

#include <string>

class WineFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The document "my src/blink prog.pbp".
    std::string document() const;
    // A Windows program file at `name` under the test folder, holding `bytes`; its path.
    std::string windowsProgram(const QString& name, const QByteArray& bytes);
};
