// SPDX-License-Identifier: GPL-3.0-or-later
// The archive on a PostgreSQL server: how a database is made ready or refused, and
// several desks at once. Runs on the throwaway server that the test command starts.

#include "app/startup.h"
#include "import_command/import_command.h"
#include "main_window/frm_registra.h"
#include "main_window_steps.h"
#include "storage/server_archive.h"

#include <QProcess>
#include <QSettings>

namespace {

// Another desk: a connection of its own to the test database.
class OtherDesk
{
public:
    OtherDesk() : m_name(QStringLiteral("other-desk-%1").arg(++s_desks))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setConnectOptions(serverConnectOptions(testServerConnection()).value);
        db.open();
    }
    ~OtherDesk() { QSqlDatabase::removeDatabase(m_name); }
    // The first value of a query's first row, or whether a statement ran.
    QVariant value(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        const bool ran = query.exec(sql);
        return ran && query.next() ? query.value(0) : QVariant(ran && !query.isSelect());
    }
    int count(const QString &what) { return value("SELECT COUNT(*) FROM " + what).toInt(); }

private:
    static inline int s_desks = 0;
    QString m_name;
};

const QString tables = "information_schema.tables WHERE table_schema = current_schema()";

// The server ends this desk's connection, as when the network or the server goes away.
bool cutThisDesk(OtherDesk &other)
{
    const QString pid = columnOf("SELECT pg_backend_pid()").value(0);
    const bool cut = other.value("SELECT pg_terminate_backend(" + pid + ")").toBool();
    QTest::qWait(100);
    return cut;
}

// The import command run in-process; what it said, on either stream, in err.
CommandRun runImport(const QStringList &arguments)
{
    CommandRun ran = runCommandInProcess(runImportCommand, "tavelo-import", arguments);
    ran.err.prepend(ran.out);
    return ran;
}

bool openServer(DbConnection::OpenMode mode = DbConnection::OpenMode::ReadWrite)
{
    return DbConnection::instance().openServer(testServerConnection(), mode).ok();
}

} // namespace

class TestServerArchive : public PromptedTest
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY2(!testServerConnection().isEmpty(), "TAVELO_TEST_SERVER_FILE is not set");
        PromptedTest::init();
        resetTestServerDatabase();
    }

    // clang-format off
    void foreignDatabaseIsRefusedAndLeftAlone_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("reason");
        QTest::newRow("another program's table") << "CREATE TABLE clienti (id integer)" << "contiene altre tabelle (clienti)";
        QTest::newRow("a table of ours missing") << "DROP TABLE Versione" << "manca la tabella Versione";
        QTest::newRow("a column missing") << "ALTER TABLE Tavelo DROP COLUMN AGG" << "nella tabella Tavelo manca la colonna AGG";
        QTest::newRow("a quoted mixed-case column") << "ALTER TABLE Utente RENAME COLUMN soggetto TO \"Soggetto\"" << "nella tabella Utente manca la colonna Soggetto";
        QTest::newRow("due date as text") << "ALTER TABLE Tavelo ALTER COLUMN scadenza TYPE text" << "la colonna scadenza è di tipo text";
        QTest::newRow("fiscal code minding case") << "ALTER TABLE Utente ALTER COLUMN Codice TYPE text COLLATE \"C\"" << "la colonna Codice distingue le maiuscole";
    }
    // clang-format on

    void foreignDatabaseIsRefusedAndLeftAlone()
    {
        QFETCH(QString, setUp);
        QFETCH(QString, reason);
        // The program's own archive, then spoilt; "another program's table" starts empty.
        if (!setUp.startsWith(QLatin1String("CREATE"))) {
            QVERIFY(openServer());
            DbConnection::instance().close();
        }
        OtherDesk other;
        QVERIFY(other.value(setUp).toBool());
        const int tablesBefore = other.count(tables);
        const Check opened = DbConnection::instance().openServer(testServerConnection());
        QVERIFY2(!opened.ok() && opened.problem.contains(reason) &&
                     opened.problem.contains("non è un archivio di Tavelo"),
                 qPrintable(opened.problem));
        QVERIFY(!DbConnection::instance().isOpen());
        QCOMPARE(other.count(tables), tablesBefore);
    }

    // clang-format off
    void connectionStrings_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("expected"); // a part of the options, or of the reason
        QTest::newRow("key and value") << "host=server.ufficio dbname=tavelo user=mario" << true << "host='server.ufficio'";
        QTest::newRow("quoted value with blank and quote") << "dbname='archivio d\\'ufficio'" << true << "dbname='archivio d\\'ufficio'";
        QTest::newRow("password in the string") << "host=server dbname=tavelo password=segreta" << false << "~/.pgpass";
        QTest::newRow("password in the URI") << "postgresql://mario:segreta@server/tavelo" << false << "~/.pgpass";
        QTest::newRow("semicolon") << "dbname=a;b" << false << "punto e virgola";
        QTest::newRow("unreachable server") << "host=/nonexistent-folder port=5999 dbname=t" << false << "Non ci si può collegare al server";
    }
    // clang-format on

    void connectionStrings()
    {
        QFETCH(QString, connection);
        QFETCH(bool, accepted);
        QFETCH(QString, expected);
        const Outcome<QString> options = serverConnectOptions(connection);
        QString problem = options.problem;
        if (options.ok() && !accepted) {
            const Check opened = DbConnection::instance().openServer(connection);
            problem = opened.problem;
            QVERIFY(!opened.ok());
        }
        QVERIFY2((accepted ? options.value : problem).contains(expected),
                 qPrintable(options.value + problem));
        QVERIFY(!describeServer(connection).contains(QLatin1String("segreta")));
        QVERIFY(!DbConnection::instance().isOpen());
    }

    void oneFiscalCodeCannotBeInsertedTwiceAtOnce()
    {
        TestDatabase db;
        DbConnection::instance().close();
        // The gate: a desk holds the table while three others start their inserts of one
        // code, so that all three are in their transactions when it lets go.
        OtherDesk gate;
        QVERIFY(gate.value("BEGIN").toBool() &&
                gate.value("LOCK TABLE Utente IN ACCESS EXCLUSIVE MODE").toBool());
        QList<QProcess *> desks;
        for (int i = 0; i < 3; ++i) {
            desks << new QProcess(this);
            desks.last()->start(QCoreApplication::applicationDirPath() + "/tst_server_desk",
                                {testServerConnection(), "rssmra80a01f205x"});
        }
        OtherDesk watcher;
        QTRY_COMPARE_WITH_TIMEOUT(watcher.count("pg_locks WHERE NOT granted"), 3, 20000);
        QVERIFY(gate.value("COMMIT").toBool());
        QStringList outcomes;
        for (QProcess *desk : desks) {
            QVERIFY(desk->waitForFinished(20000));
            outcomes << QString::fromUtf8(desk->readAllStandardOutput()).trimmed();
        }
        outcomes.sort();
        QCOMPARE(outcomes, QStringList({"doppio", "doppio", "inserito"}));
        QCOMPARE(watcher.count("Utente"), 1);
    }

    // A server that went away makes the step fail with the database's message, the next
    // step connects anew, and "Chiudi" still ends the program.
    void lostConnectionIsADatabaseErrorAndThenHeals()
    {
        TestDatabase db;
        OtherDesk other;
        QVERIFY(cutThisDesk(other));
        QVERIFY(databaseErrorMessage(selectUsers().error).startsWith("Errore del database:"));
        const Result<qint64> again =
            insertDiaryEntry(DiaryEntry{0, QDate(2026, 1, 1), {}, "PERSA", {}, 0, {}, {}, {}});
        QVERIFY2(again.ok(), qPrintable(again.error.text()));
        QCOMPARE(other.count("Tavelo"), 1);
        ProgramEndRecorder ends;
        frmRegistra window;
        window.show();
        QVERIFY(cutThisDesk(other));
        m_prompt->answer(PromptAnswer::Ok);
        clickToolbar(&window, QStringLiteral("Chiudi"));
        QCOMPARE(ends.statuses, QList<int>({0}));
        QVERIFY(m_prompt->shown().value(0).text.startsWith("Errore del database:"));
    }

    // The program opens the server named by --server, else by the setting, else the file;
    // the import takes a server or a file, never both.
    void settingChoosesTheServer()
    {
        const QString server = testServerConnection();
        QSettings settings(QStringLiteral("Tavelo"), QStringLiteral("Tavelo"));
        settings.setValue(serverSettingKey(), server);
        QCOMPARE(chooseArchive({"tavelo"}).value.server, server);
        QCOMPARE(chooseArchive({"tavelo", "--server", "host=altro"}).value.server, "host=altro");
        QVERIFY(!chooseArchive({"tavelo", "--server", " "}).ok());
        // A file and a server at once would leave in doubt where the rows go.
        QCOMPARE(runImport({"--server", server, "--dati", "x.sqlite", "y.mdb"}).status, 2);
        settings.remove(serverSettingKey());
        const Outcome<ArchiveChoice> file = chooseArchive({"tavelo"});
        QVERIFY(file.ok() && file.value.server.isEmpty());
    }

    // A data file, older than the columns of repeating and closed deadlines, goes onto the
    // server as it is: IDs, the Italian order, dates, the stamp, and the IDs of rows deleted
    // before the copy are not given again.
    void dataFileIsCopiedOntoTheServer()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("Database.sqlite"));
        const Check opened = DbConnection::instance().open(file);
        QVERIFY2(opened.ok(), qPrintable(opened.problem));
        QList<qint64> ids;
        for (const char *name : {"D'ANGELO NICOLÒ", "ELIMINATO", "ÀLVARO", "ULTIMO ELIMINATO"})
            ids << insertSubject(
                       Subject{0, name, {}, {}, {}, {}, "DNGNCL", {}, "S", {}, {}, {}, {}, {}, {}})
                       .value;
        QVERIFY(deleteSubject(ids.at(1)).ok() && deleteSubject(ids.at(3)).ok());
        DiaryEntry e{0,  QDate(2024, 2, 29), QDate(2026, 5, 1), "CON 100% E 'APICI'",
                     {}, ids.at(0),          QDate(2026, 1, 1), {},
                     {}};
        e.id = insertDiaryEntry(e).value;
        QVERIFY(
            insertDiaryEntry(DiaryEntry{0, e.data, {}, "SENZA", {}, ids.at(2), {}, {}, {}}).ok());
        QVERIFY(writeVersionStamp(QStringLiteral("2026-12-07T10:11:12")).ok());
        // A file of the version before repeating and closed deadlines.
        for (const char *sql : {"DROP INDEX TaveloAperte", "ALTER TABLE Tavelo DROP COLUMN Ripeti",
                                "ALTER TABLE Tavelo DROP COLUMN Chiusa"})
            QVERIFY(QSqlQuery(DbConnection::instance().database()).exec(sql));
        DbConnection::instance().close();

        // Opened to read only, the empty database stays empty.
        QVERIFY(!openServer(DbConnection::OpenMode::ReadOnly));
        QCOMPARE(OtherDesk().count(tables), 0);
        QCOMPARE(runImport({"--server", testServerConnection(), file}).status, 0);
        // A second copy would mix two archives.
        QVERIFY(
            runImport({"--server", testServerConnection(), file}).err.contains("--sostituisci"));
        QVERIFY(openServer());
        QVariantList users;
        for (const Subject &user : selectUsers().value)
            users << user.id << user.soggetto;
        QCOMPARE(users, QVariantList({ids.at(2), "ÀLVARO", ids.at(0), "D'ANGELO NICOLÒ"}));
        DiaryEntry copied;
        QVERIFY(selectDiaryGridRows(ids.at(0)).next(&copied));
        QCOMPARE(QList<QVariant>({copied.id, copied.data, copied.scadenza, copied.oggetto,
                                  copied.agg, copied.ripeti, copied.chiusa}),
                 QList<QVariant>({e.id, e.data, e.scadenza, e.oggetto, e.agg, QString(), QDate()}));
        QCOMPARE(readVersionStamp().value.value_or(QString()),
                 QStringLiteral("2026-12-07T10:11:12"));
        QVERIFY(
            insertSubject(Subject{0, "NUOVO", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}})
                .value > ids.at(3));
        QVERIFY(
            insertDiaryEntry(DiaryEntry{0, e.data, {}, "NUOVA", {}, ids.at(0), {}, {}, {}}).value >
            e.id + 1);
    }
};

TAVELO_TEST_MAIN(TestServerArchive)
#include "tst_server_archive.moc"
