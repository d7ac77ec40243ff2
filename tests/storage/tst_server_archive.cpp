// SPDX-License-Identifier: GPL-3.0-or-later
// The archive on a PostgreSQL server: how a database is made ready or refused, and
// several desks at once. Runs on the throwaway server that the test command starts.
#include "test_support.h"

#include "app/startup.h"
#include "import_command/import_command.h"
#include "main_window/frm_registra.h"
#include "main_window_steps.h"
#include "report_command/report_command.h"
#include "storage/db_connection.h"
#include "storage/server_archive.h"
#include "storage/statements.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace {

// Another desk: a connection of its own to the test database.
class OtherDesk
{
public:
    OtherDesk() : m_name(QStringLiteral("other-desk-%1").arg(++s_desks))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name());
        QString options;
        QString problem;
        serverConnectOptions(testServerConnection(), &options, &problem);
        db.setConnectOptions(options);
        m_open = db.open();
        if (!m_open)
            qWarning("other desk: %s", qPrintable(db.lastError().text()));
    }
    ~OtherDesk() { QSqlDatabase::removeDatabase(name()); }

    bool isOpen() const { return m_open; }
    QSqlDatabase database() const { return QSqlDatabase::database(name(), false); }
    bool exec(const QString &sql)
    {
        QSqlQuery query(database());
        if (!query.exec(sql)) {
            qWarning("other desk: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
            return false;
        }
        return true;
    }
    QVariant value(const QString &sql)
    {
        QSqlQuery query(database());
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }

private:
    QString name() const { return m_name; }
    static inline int s_desks = 0;
    QString m_name;
    bool m_open = false;
};

QString deskProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tst_server_desk");
}

// The server ends this desk's connection, as when the network or the server goes away.
bool cutThisDesk(OtherDesk &other)
{
    QSqlQuery pid(DbConnection::instance().database());
    if (!pid.exec(QStringLiteral("SELECT pg_backend_pid()")) || !pid.next())
        return false;
    const bool cut =
        other
            .value(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.value(0).toLongLong()))
            .toBool();
    QTest::qWait(100);
    return cut;
}

} // namespace

class TestServerArchive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyDatabaseGetsTheArchive();
    void foreignDatabaseIsRefusedAndLeftAlone_data();
    void foreignDatabaseIsRefusedAndLeftAlone();
    void readOnlyOpenWritesNothing();
    void connectionStrings_data();
    void connectionStrings();
    void unreachableServerIsReported();
    void whatOneDeskWritesTheOtherSees();
    void writesOnRowsDeletedByAnotherDeskAreReported();
    void oneFiscalCodeCannotBeInsertedTwiceAtOnce();
    void lostConnectionIsADatabaseErrorAndThenHeals();
    void chiudiEndsTheProgramAfterTheServerWentAway();
    void commandsWorkOnTheServer();
    void settingsKeyChoosesTheServer();
    void dataFileIsCopiedOntoTheServer();

private:
    ScriptedPrompt *m_prompt = nullptr;
};

void TestServerArchive::initTestCase()
{
    QVERIFY2(!testServerConnection().isEmpty(),
             "the test server is missing: TAVELO_TEST_SERVER_FILE is not set");
}

void TestServerArchive::init()
{
    m_prompt = ScriptedPrompt::install();
    resetTestServerDatabase();
}

void TestServerArchive::cleanup()
{
    QCOMPARE(m_prompt->unexpected(), 0);
    DbConnection::instance().close();
    Prompt::install(nullptr);
}

void TestServerArchive::emptyDatabaseGetsTheArchive()
{
    QString problem;
    QVERIFY2(DbConnection::instance().openServer(testServerConnection(), &problem),
             qPrintable(problem));
    QVERIFY(DbConnection::instance().isServer());
    QVERIFY(DbConnection::instance().filePath().isEmpty());
    OtherDesk other;
    QVERIFY(other.isOpen());
    QCOMPARE(other.value(QStringLiteral("SELECT COUNT(*) FROM Versione")).toInt(), 1);
    QCOMPARE(other
                 .value(QStringLiteral("SELECT COUNT(*) FROM pg_indexes "
                                       "WHERE schemaname = current_schema()"))
                 .toInt(),
             2 + 6); // the two primary keys, the file's five indexes, the Italian order
    QCOMPARE(other
                 .value(QStringLiteral("SELECT data_type FROM information_schema.columns "
                                       "WHERE table_name = 'tavelo' AND column_name = 'scadenza'"))
                 .toString(),
             QStringLiteral("date"));
    // Opened again, the archive is checked and taken as it is.
    DbConnection::instance().close();
    QVERIFY2(DbConnection::instance().openServer(testServerConnection(), &problem),
             qPrintable(problem));
    QCOMPARE(other.value(QStringLiteral("SELECT COUNT(*) FROM Versione")).toInt(), 1);
}

void TestServerArchive::foreignDatabaseIsRefusedAndLeftAlone_data()
{
    QTest::addColumn<QStringList>("setUp");
    QTest::addColumn<QString>("reason");
    QTest::newRow("another program's table")
        << QStringList{"CREATE TABLE clienti (id integer)"} << "contiene altre tabelle (clienti)";
    QTest::newRow("a table of ours missing")
        << QStringList{"DROP TABLE Versione"} << "manca la tabella Versione";
    QTest::newRow("a column missing") << QStringList{"ALTER TABLE Tavelo DROP COLUMN AGG"}
                                      << "nella tabella Tavelo manca la colonna AGG";
    QTest::newRow("a quoted mixed-case column")
        << QStringList{"ALTER TABLE Utente RENAME COLUMN soggetto TO \"Soggetto\""}
        << "nella tabella Utente manca la colonna Soggetto";
    QTest::newRow("due date as text")
        << QStringList{"ALTER TABLE Tavelo ALTER COLUMN scadenza TYPE text"}
        << "la colonna scadenza è di tipo text";
    QTest::newRow("fiscal code minding case")
        << QStringList{"ALTER TABLE Utente ALTER COLUMN Codice TYPE text COLLATE \"C\""}
        << "la colonna Codice distingue le maiuscole";
}

void TestServerArchive::foreignDatabaseIsRefusedAndLeftAlone()
{
    QFETCH(QStringList, setUp);
    QFETCH(QString, reason);
    QString problem;
    // The program's own archive, then spoilt; "another program's table" starts empty.
    if (!setUp.first().startsWith(QLatin1String("CREATE"))) {
        QVERIFY2(DbConnection::instance().openServer(testServerConnection(), &problem),
                 qPrintable(problem));
        DbConnection::instance().close();
    }
    OtherDesk other;
    for (const QString &sql : setUp)
        QVERIFY(other.exec(sql));
    const int tablesBefore =
        other
            .value(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                  "WHERE table_schema = current_schema()"))
            .toInt();
    QVERIFY(!DbConnection::instance().openServer(testServerConnection(), &problem));
    QVERIFY2(problem.contains(reason), qPrintable(problem));
    QVERIFY(problem.contains(QStringLiteral("non è un archivio di Tavelo")));
    QVERIFY(!DbConnection::instance().isOpen());
    QCOMPARE(other
                 .value(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                       "WHERE table_schema = current_schema()"))
                 .toInt(),
             tablesBefore);
}

void TestServerArchive::readOnlyOpenWritesNothing()
{
    QString problem;
    QVERIFY(!DbConnection::instance().openServer(testServerConnection(), &problem,
                                                 DbConnection::OpenMode::ReadOnly));
    QVERIFY2(problem.contains(QLatin1String("manca la tabella Utente")), qPrintable(problem));
    OtherDesk other;
    QCOMPARE(other
                 .value(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                       "WHERE table_schema = current_schema()"))
                 .toInt(),
             0);
    QVERIFY(DbConnection::instance().openServer(testServerConnection(), &problem));
    DbConnection::instance().close();
    QVERIFY2(DbConnection::instance().openServer(testServerConnection(), &problem,
                                                 DbConnection::OpenMode::ReadOnly),
             qPrintable(problem));
    QVERIFY(selectUsers().ok());
    DiaryEntry entry;
    entry.data = QDate(2026, 1, 1);
    entry.oggetto = QStringLiteral("NO");
    QVERIFY(!insertDiaryEntry(entry).ok());
    QCOMPARE(other.value(QStringLiteral("SELECT COUNT(*) FROM Tavelo")).toInt(), 0);
}

void TestServerArchive::connectionStrings_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("expected"); // a part of the options, or of the reason
    QTest::newRow("key and value")
        << "host=server.ufficio dbname=tavelo user=mario" << true << "host='server.ufficio'";
    QTest::newRow("URI") << "postgresql://mario@server.ufficio:5433/tavelo?sslmode=require" << true
                         << "port='5433'";
    QTest::newRow("quoted value with blank and quote")
        << "dbname='archivio d\\'ufficio'" << true << "dbname='archivio d\\'ufficio'";
    QTest::newRow("password in the string")
        << "host=server dbname=tavelo password=segreta" << false << "~/.pgpass";
    QTest::newRow("password in the URI")
        << "postgresql://mario:segreta@server/tavelo" << false << "~/.pgpass";
    QTest::newRow("not a connection string") << "server.ufficio" << false << "non è valida";
    QTest::newRow("semicolon") << "dbname=a;b" << false << "punto e virgola";
}

void TestServerArchive::connectionStrings()
{
    QFETCH(QString, connection);
    QFETCH(bool, accepted);
    QFETCH(QString, expected);
    QString options;
    QString problem;
    QCOMPARE(serverConnectOptions(connection, &options, &problem), accepted);
    QVERIFY2((accepted ? options : problem).contains(expected),
             qPrintable(accepted ? options : problem));
    QVERIFY(!describeServer(connection).contains(QLatin1String("segreta")));
}

void TestServerArchive::unreachableServerIsReported()
{
    QString problem;
    QVERIFY(!DbConnection::instance().openServer(
        QStringLiteral("host=/nonexistent-folder port=5999 dbname=tavelo user=mario"), &problem));
    QVERIFY2(problem.startsWith(QStringLiteral("Non ci si può collegare al server")),
             qPrintable(problem));
    QVERIFY(!DbConnection::instance().isOpen());
}

void TestServerArchive::whatOneDeskWritesTheOtherSees()
{
    TestDatabase db;
    OtherDesk other;
    QVERIFY(other.exec(QStringLiteral("INSERT INTO Utente (Soggetto, utente, Codice) "
                                      "VALUES ('ROSSI MARIO', 's', 'RSSMRA')")));
    const Result<QVector<Subject>> users = selectUsers();
    QVERIFY(users.ok());
    QCOMPARE(users.value.size(), 1);
    QCOMPARE(users.value.at(0).soggetto, QStringLiteral("ROSSI MARIO"));
    const qint64 entry = db.addEntry(users.value.at(0).id, QDate(2026, 3, 1), QDate(2026, 4, 1),
                                     QStringLiteral("X"));
    QCOMPARE(other.value(QStringLiteral("SELECT scadenza FROM Tavelo WHERE ID = %1").arg(entry))
                 .toDate(),
             QDate(2026, 4, 1));
}

void TestServerArchive::writesOnRowsDeletedByAnotherDeskAreReported()
{
    TestDatabase db;
    const qint64 user = db.addSubject(QStringLiteral("ROSSI"));
    const qint64 entry = db.addEntry(user, QDate(2026, 1, 1), QDate(), QStringLiteral("NOTA"));
    OtherDesk other;
    QVERIFY(other.exec(QStringLiteral("DELETE FROM Tavelo WHERE ID = %1").arg(entry)));
    QVERIFY(other.exec(QStringLiteral("DELETE FROM Utente WHERE ID = %1").arg(user)));
    DiaryEntry changed;
    changed.id = entry;
    changed.data = QDate(2026, 1, 2);
    changed.oggetto = QStringLiteral("CAMBIATA");
    const WriteResult updated = updateDiaryEntry(changed);
    QVERIFY(updated.ok());
    QCOMPARE(updated.rowsAffected, 0);
    QCOMPARE(deleteDiaryEntry(entry).rowsAffected, 0);
    QCOMPARE(deleteSubject(user).rowsAffected, 0);
    Subject subject;
    subject.id = user;
    subject.soggetto = QStringLiteral("ROSSI");
    subject.codice = QStringLiteral("NUOVO");
    const SubjectWriteResult rewritten = updateSubjectWithFreeCode(subject);
    QVERIFY2(rewritten.ok(), qPrintable(rewritten.error.text()));
    QCOMPARE(rewritten.rowsAffected, 0);
    QCOMPARE(other.value(QStringLiteral("SELECT COUNT(*) FROM Utente")).toInt(), 0);
    QCOMPARE(other.value(QStringLiteral("SELECT COUNT(*) FROM Tavelo")).toInt(), 0);
}

void TestServerArchive::oneFiscalCodeCannotBeInsertedTwiceAtOnce()
{
    TestDatabase db;
    DbConnection::instance().close();
    // The gate: a desk holds the table while three others start their inserts of one
    // code, so that all three are in their transactions when it lets go.
    OtherDesk gate;
    QVERIFY(gate.exec(QStringLiteral("BEGIN")));
    QVERIFY(gate.exec(QStringLiteral("LOCK TABLE Utente IN ACCESS EXCLUSIVE MODE")));
    QList<QProcess *> desks;
    for (int i = 0; i < 3; ++i) {
        auto *desk = new QProcess(this);
        desk->start(deskProgram(), {testServerConnection(), QStringLiteral("rssmra80a01f205x")});
        desks << desk;
    }
    OtherDesk watcher;
    QElapsedTimer clock;
    clock.start();
    int waiting = 0;
    while (clock.elapsed() < 20000) {
        waiting = watcher.value(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted"))
                      .toInt();
        if (waiting >= 3)
            break;
        QTest::qWait(50);
    }
    QCOMPARE(waiting, 3);
    QVERIFY(gate.exec(QStringLiteral("COMMIT")));
    QStringList outcomes;
    for (QProcess *desk : desks) {
        QVERIFY(desk->waitForFinished(20000));
        outcomes << QString::fromUtf8(desk->readAllStandardOutput()).trimmed();
        delete desk;
    }
    outcomes.sort();
    QCOMPARE(outcomes, QStringList({"doppio", "doppio", "inserito"}));
    QCOMPARE(watcher.value(QStringLiteral("SELECT COUNT(*) FROM Utente")).toInt(), 1);
}

void TestServerArchive::lostConnectionIsADatabaseErrorAndThenHeals()
{
    TestDatabase db;
    OtherDesk other;
    QVERIFY(cutThisDesk(other));
    const Result<QVector<Subject>> users = selectUsers();
    QVERIFY(!users.ok());
    QVERIFY(databaseErrorMessage(users.error).startsWith(QLatin1String("Errore del database:")));
    DiaryEntry entry;
    entry.data = QDate(2026, 1, 1);
    entry.oggetto = QStringLiteral("PERSA");
    // The server is there again: the next step connects anew and works.
    const Result<qint64> again = insertDiaryEntry(entry);
    QVERIFY2(again.ok(), qPrintable(again.error.text()));
    QCOMPARE(other.value(QStringLiteral("SELECT COUNT(*) FROM Tavelo")).toInt(), 1);
}

void TestServerArchive::chiudiEndsTheProgramAfterTheServerWentAway()
{
    TestDatabase db;
    ProgramEndRecorder ends;
    frmRegistra window;
    window.show();
    OtherDesk other;
    QVERIFY(cutThisDesk(other));
    m_prompt->answer(PromptAnswer::Ok);
    clickToolbar(&window, QStringLiteral("Chiudi"));
    QCOMPARE(ends.statuses(), QList<int>({0}));
    QCOMPARE(m_prompt->shown().size(), 1);
    QVERIFY2(m_prompt->shown().at(0).text.startsWith(QLatin1String("Errore del database:")),
             qPrintable(m_prompt->shown().at(0).text));
    QVERIFY(!DbConnection::instance().isOpen());
}

namespace {

int runCommand(int (*command)(const QStringList &, QTextStream &, QTextStream &),
               const QStringList &arguments, QString *said = nullptr)
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int status = command(arguments, out, err);
    out.flush();
    err.flush();
    if (said)
        *said = outText + errText;
    return status;
}

} // namespace

void TestServerArchive::commandsWorkOnTheServer()
{
    const QString server = testServerConnection();
    QString said;
    QCOMPARE(runCommand(runImportCommand,
                        {"tavelo-import", "--server", server, legacyDatabasePath()}, &said),
             0);
    OtherDesk other;
    QCOMPARE(other.value(QStringLiteral("SELECT COUNT(*) FROM Utente")).toInt(), 10);
    QCOMPARE(other.value(QStringLiteral("SELECT COUNT(*) FROM Tavelo")).toInt(), 11);
    // New IDs continue after the largest one brought across.
    QString problem;
    QVERIFY2(DbConnection::instance().openServer(server, &problem), qPrintable(problem));
    DiaryEntry entry;
    entry.data = QDate(2026, 1, 1);
    entry.oggetto = QStringLiteral("DOPO");
    const Result<qint64> id = insertDiaryEntry(entry);
    QVERIFY2(id.ok(), qPrintable(id.error.text()));
    QCOMPARE(id.value,
             other.value(QStringLiteral("SELECT MAX(ID) FROM Tavelo WHERE ID <> %1").arg(id.value))
                     .toLongLong() +
                 1);
    DbConnection::instance().close();

    // A second import would mix two archives: refused without --sostituisci.
    QCOMPARE(runCommand(runImportCommand,
                        {"tavelo-import", "--server", server, legacyDatabasePath()}, &said),
             1);
    QVERIFY2(said.contains(QLatin1String("--sostituisci")), qPrintable(said));
    QCOMPARE(
        runCommand(runImportCommand,
                   {"tavelo-import", "--server", server, "--sostituisci", legacyDatabasePath()},
                   &said),
        0);
    QCOMPARE(other.value(QStringLiteral("SELECT COUNT(*) FROM Tavelo")).toInt(), 11);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("scadenze.pdf"));
    QCOMPARE(runCommand(runReportCommand,
                        {"tavelo-report", "--server", server, "schedautenti", pdf}, &said),
             0);
    QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(said));
    QCOMPARE(runCommand(runReportCommand,
                        {"tavelo-report", "--server", server, "--dati", "x", "anagrafe", pdf}),
             2);
    QCOMPARE(runCommand(runImportCommand,
                        {"tavelo-import", "--server", server, "--dati", "x", legacyDatabasePath()}),
             2);
}

void TestServerArchive::settingsKeyChoosesTheServer()
{
    const QString server = testServerConnection();
    ArchiveChoice choice;
    QString message;
    bool help = false;
    QVERIFY(chooseArchive({"tavelo"}, &choice, &message, &help));
    QVERIFY(choice.server.isEmpty()); // no setting: the data file, as ever
    QCOMPARE(choice.dataFile, DbConnection::locateDataFile());
    {
        QSettings settings(QStringLiteral("Tavelo"), QStringLiteral("Tavelo"));
        settings.setValue(serverSettingKey(), server);
    }
    QVERIFY(chooseArchive({"tavelo"}, &choice, &message, &help));
    QCOMPARE(choice.server, server);
    QVERIFY(chooseArchive({"tavelo", "--server", "host=altro dbname=x"}, &choice, &message, &help));
    QCOMPARE(choice.server, QStringLiteral("host=altro dbname=x"));
    QVERIFY(!chooseArchive({"tavelo", "--server", ""}, &choice, &message, &help));
    QVERIFY(!chooseArchive({"tavelo", "avanzo"}, &choice, &message, &help));

    // The commands follow the setting too, unless a file is named.
    QVERIFY(DbConnection::instance().openServer(server, &message));
    DbConnection::instance().close();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("anagrafe.pdf"));
    QString said;
    QCOMPARE(runCommand(runReportCommand, {"tavelo-report", "anagrafe", pdf}, &said), 0);
    QVERIFY2(said.contains(QLatin1String("anagrafe.pdf")), qPrintable(said));
    QCOMPARE(
        runCommand(runReportCommand,
                   {"tavelo-report", "--dati", folder.filePath("manca.sqlite"), "anagrafe", pdf},
                   &said),
        1);
    QVERIFY2(said.contains(QLatin1String("manca.sqlite")), qPrintable(said));
    QSettings(QStringLiteral("Tavelo"), QStringLiteral("Tavelo")).remove(serverSettingKey());
    QVERIFY(chooseArchive({"tavelo"}, &choice, &message, &help));
    QVERIFY(choice.server.isEmpty());
}

void TestServerArchive::dataFileIsCopiedOntoTheServer()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Database.sqlite"));
    QString problem;
    QVERIFY2(DbConnection::instance().open(file, &problem), qPrintable(problem));
    Subject s;
    s.soggetto = QStringLiteral("D'ANGELO NICOLÒ");
    s.utente = QStringLiteral("S");
    s.codice = QStringLiteral("DNGNCL");
    const qint64 first = insertSubject(s).value;
    s.soggetto = QStringLiteral("ELIMINATO");
    const qint64 gone = insertSubject(s).value;
    s.soggetto = QStringLiteral("ÀLVARO");
    const qint64 third = insertSubject(s).value;
    s.soggetto = QStringLiteral("ULTIMO ELIMINATO");
    const qint64 lastGone = insertSubject(s).value;
    QCOMPARE(deleteSubject(gone).rowsAffected, 1);
    QCOMPARE(deleteSubject(lastGone).rowsAffected, 1);
    DiaryEntry e;
    e.utente = first;
    e.data = QDate(2024, 2, 29);
    e.scadenza = QDate(2026, 5, 1);
    e.oggetto = QStringLiteral("CON 100% E 'APICI'");
    e.agg = QDate(2026, 1, 1);
    const qint64 entry = insertDiaryEntry(e).value;
    e.scadenza = QDate();
    e.utente = third;
    insertDiaryEntry(e);
    QVERIFY(writeVersionStamp(QStringLiteral("2026-12-07T10:11:12")).ok());
    DbConnection::instance().close();

    QString said;
    QCOMPARE(runCommand(runImportCommand,
                        {"tavelo-import", "--server", testServerConnection(), file}, &said),
             0);
    QVERIFY2(DbConnection::instance().openServer(testServerConnection(), &problem),
             qPrintable(problem));
    const Result<QVector<Subject>> users = selectUsers();
    QCOMPARE(users.value.size(), 2);
    QCOMPARE(users.value.at(0).id, third); // Italian order: À beside A
    QCOMPARE(users.value.at(1).id, first);
    QCOMPARE(users.value.at(1).soggetto, QStringLiteral("D'ANGELO NICOLÒ"));
    RowsResult card = selectUserCardRows(first);
    QVERIFY(card.value.next());
    QCOMPARE(card.value.value(0).toLongLong(), entry);
    QCOMPARE(card.value.value(1).toDate(), QDate(2024, 2, 29));
    QCOMPARE(card.value.value(2).toDate(), QDate(2026, 5, 1));
    QCOMPARE(card.value.value(3).toString(), QStringLiteral("CON 100% E 'APICI'"));
    QCOMPARE(*readVersionStamp().value, QStringLiteral("2026-12-07T10:11:12"));
    const Result<qint64> next = insertSubject(s);
    QVERIFY2(next.ok(), qPrintable(next.error.text()));
    // Not even the ID of a subject deleted from the file before the copy comes back.
    QVERIFY(next.value > lastGone);
    // The file stays as it was; it is not copied onto a file.
    QCOMPARE(runCommand(runImportCommand, {"tavelo-import", "--dati", "x.sqlite", file}), 2);
}

TAVELO_TEST_MAIN(TestServerArchive)
#include "tst_server_archive.moc"
