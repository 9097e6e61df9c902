// The mailslot reader ends with the program: quitting the event loop stops a reader that still waits.
#include "mfc/QtUserDialogs.h"
#include "simulation/MailslotReader.h"
#include "simulation/SimulationSession.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

TEST(MailslotReaderQuit, QuittingTheProgramEndsAWaitingReader) {
    SimulationSession session;
    QtUserDialogs dialogs;
    std::string error;
    ASSERT_TRUE(MailslotReader::Start(session, dialogs, &error)) << error;
    ASSERT_TRUE(MailslotReader::IsRunning());
    // The program's own end: its event loop is left through quit.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_FALSE(MailslotReader::IsRunning());
    // The reader can start again afterwards (a new run after a test, or a new program).
    ASSERT_TRUE(MailslotReader::Start(session, dialogs, &error)) << error;
    MailslotReader::Shutdown();
    EXPECT_FALSE(MailslotReader::IsRunning());
}
