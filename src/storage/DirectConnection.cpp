/*
 * Runs SQL straight through the Firebird client's object interface instead of the Qt driver, while
 * callers still use QSqlQuery. DirectConnection::of attaches once per Qt connection name, with
 * that connection's user and password and the WIN1254 character set, and keeps the attachment in a
 * shared table until drop. begin, commit and rollback manage its single transaction, which every
 * statement needs before it executes. createResult gives QSqlQuery a DirectResult that prepares
 * into the engine's message layout, converts values between QVariant and the raw parameter and row
 * buffers, and fetches forward only. BulkTransaction holds a transaction for its lifetime and
 * rolls it back unless commit succeeded.
 */
#include "DirectConnection.h"

#include "TDmod.h"
#include "convert/Codepage.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <cmath>
#include <cstring>
#include <firebird/Interface.h>
#include <ibase.h>
#include <vector>

using namespace Firebird;

namespace {

constexpr int JulianDayOfDateZero = 2400001; // Firebird counts days from 17.11.1858
constexpr unsigned TimeUnitsPerMsec = 10;    // and times in 1/10000 s

IMaster *master()
{
    // Fetched once from the client library and shared by every Status, connection and result.
    static IMaster *const instance = fb_get_master_interface();
    return instance;
}

// A status of the client with the checks the callers need; one per object, reused for every call.
class Status
{
public:
    Status()
        : m_status(master()->getStatus())
        , m_wrapper(m_status)
    {}
    // Disposes the client's status object; copying is deleted so it is disposed exactly once.
    ~Status() { m_status->dispose(); }
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    // Overloading unary & makes &status yield the checking wrapper, which every interface call in
    // this file takes as its status argument; the wrapper records errors instead of throwing.
    CheckStatusWrapper *operator&() { return &m_wrapper; }
    bool failed() { return m_wrapper.getState() & IStatus::STATE_ERRORS; }

    // The client's text, formatted as the Qt driver formats it, so a failure reads the same on either path.
    QString text()
    {
        // fb_interpret formats one message of the error vector per call and advances the pointer,
        // returning zero at the end; the messages are joined with " - ".
        const ISC_STATUS *vector = m_wrapper.getErrors();
        QString text;
        char buffer[512];
        while (fb_interpret(buffer, sizeof buffer, &vector)) {
            if (!text.isEmpty())
                text += QStringLiteral(" - ");
            text += QString::fromUtf8(buffer);
        }
        return text;
    }
    void throwIfFailed()
    {
        if (failed())
            throw DbError(text());
    }

private:
    IStatus *m_status;
    CheckStatusWrapper m_wrapper;
};

// As the Qt driver reads a bound value: a null string, date or time is NULL.
bool isNullValue(const QVariant &value)
{
    // A null QString inside a valid variant also counts as NULL, while an empty non-null string is
    // written as empty text; an invalid QDateTime or QTime counts as NULL too.
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    case QMetaType::QDate:
        return value.toDate().isNull();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    default:
        return false;
    }
}

// Julian day 2451545 encodes as day 51544; decodeDay adds the same offset back.
ISC_DATE encodeDay(const QDate &date)
{
    return ISC_DATE(date.toJulianDay() - JulianDayOfDateZero);
}

QDate decodeDay(ISC_DATE date)
{
    return QDate::fromJulianDay(qint64(date) + JulianDayOfDateZero);
}

// 12:00:00 is 43,200,000 ms, stored as 432,000,000 units; decodeClock divides back, dropping any
// tenth of a millisecond.
ISC_TIME encodeClock(const QTime &time)
{
    return ISC_TIME(time.msecsSinceStartOfDay()) * TimeUnitsPerMsec;
}

QTime decodeClock(ISC_TIME time)
{
    return QTime::fromMSecsSinceStartOfDay(int(time / TimeUnitsPerMsec));
}

struct Column
{
    // The Firebird SQL type with the nullable bit cleared.
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    // Bytes reserved for the value; for SQL_VARYING this is the room after the 2-byte length
    // prefix.
    unsigned length = 0;
    // Byte positions of the value and of its 2-byte null indicator within the message buffer, both
    // taken from the metadata.
    unsigned offset = 0;
    unsigned nullOffset = 0;
    bool octets = false; // text of character set OCTETS (RDB$DB_KEY among others): bytes, not characters
    QString name;
};

constexpr unsigned OctetsCharacterSet = 1;

// Reads every column's layout from a statement's metadata; null metadata yields no columns. The
// status is checked once after the loop and a failure is thrown as DbError.
std::vector<Column> columnsOf(Status &status, IMessageMetadata *metadata)
{
    std::vector<Column> columns;
    if (!metadata)
        return columns;
    const unsigned count = metadata->getCount(&status);
    for (unsigned i = 0; i < count; ++i) {
        Column column;
        // The lowest bit of a Firebird type only marks the column as nullable, so it is masked off
        // before the type is compared with the SQL_ constants.
        column.type = metadata->getType(&status, i) & ~1u;
        column.subType = metadata->getSubType(&status, i);
        column.scale = metadata->getScale(&status, i);
        column.length = metadata->getLength(&status, i);
        column.offset = metadata->getOffset(&status, i);
        column.nullOffset = metadata->getNullOffset(&status, i);
        column.octets = (column.type == SQL_TEXT || column.type == SQL_VARYING) &&
                        metadata->getCharSet(&status, i) == OctetsCharacterSet;
        // The alias, the name the select list gives the column, becomes the field name in
        // record().
        column.name = QString::fromUtf8(metadata->getAlias(&status, i));
        columns.push_back(column);
    }
    status.throwIfFailed();
    return columns;
}

// Reads or writes a T at a byte offset in a message buffer; the offsets come from the metadata, so
// they follow the engine's alignment.
template <typename T> T &slot(std::vector<unsigned char> &buffer, unsigned offset)
{
    return *reinterpret_cast<T *>(buffer.data() + offset);
}

template <typename T> T slot(const std::vector<unsigned char> &buffer, unsigned offset)
{
    return *reinterpret_cast<const T *>(buffer.data() + offset);
}

// Qt type of a column as reported by record() and for typed NULLs: a negative scale turns any
// integer type into double, BLOB sub-type 1 into QString, and types not listed into QString.
QMetaType metaTypeOf(const Column &column)
{
    if (column.octets)
        return QMetaType::fromType<QByteArray>();
    switch (column.type) {
    case SQL_SHORT:
    case SQL_LONG:
        return column.scale < 0 ? QMetaType::fromType<double>() : QMetaType::fromType<int>();
    case SQL_INT64:
        return column.scale < 0 ? QMetaType::fromType<double>() : QMetaType::fromType<qlonglong>();
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QMetaType::fromType<double>();
    case SQL_TIMESTAMP:
        return QMetaType::fromType<QDateTime>();
    case SQL_TYPE_DATE:
        return QMetaType::fromType<QDate>();
    case SQL_TYPE_TIME:
        return QMetaType::fromType<QTime>();
    case SQL_BLOB:
        return column.subType == 1 ? QMetaType::fromType<QString>() : QMetaType::fromType<QByteArray>();
    case SQL_BOOLEAN:
        return QMetaType::fromType<bool>();
    default:
        return QMetaType::fromType<QString>();
    }
}

// Statements of a DirectConnection behind the QSqlQuery interface: prepared once, executed many times,
// read forward only.
class DirectResult : public QSqlResult
{
public:
    // Holds a shared pointer to its connection, so the attachment outlives the statement even
    // after DirectConnection::drop.
    DirectResult(const std::shared_ptr<DirectConnection> &connection, const QSqlDriver *driver)
        : QSqlResult(driver)
        , m_connection(connection)
    {}
    ~DirectResult() override { release(); }

protected:
    bool prepare(const QString &sql) override
    {
        // Drops any earlier statement first, so the same result can be prepared again with new
        // SQL.
        release();
        try {
            // SQL text goes to the engine in the code page that matches the WIN1254 character set
            // the attachment asks for.
            const QByteArray text = toCp1254(sql);
            m_statement = m_connection->attachment()->prepare(&m_status, m_connection->transaction(), 0,
                                                              text.constData(), SQL_DIALECT_V6,
                                                              IStatement::PREPARE_PREFETCH_METADATA);
            m_status.throwIfFailed();
            // Statements with a cursor are later opened and fetched; all others run once through
            // execute.
            m_hasCursor = m_statement->getFlags(&m_status) & IStatement::FLAG_HAS_CURSOR;
            m_inputMetadata = m_statement->getInputMetadata(&m_status);
            m_outputMetadata = m_statement->getOutputMetadata(&m_status);
            m_status.throwIfFailed();
            m_inputs = columnsOf(m_status, m_inputMetadata);
            m_outputs = columnsOf(m_status, m_outputMetadata);
            // The parameter and row buffers are sized to the message lengths and reused for every
            // execution and fetch.
            m_input.assign(m_inputMetadata->getMessageLength(&m_status), 0);
            m_output.assign(m_outputMetadata->getMessageLength(&m_status), 0);
            m_status.throwIfFailed();
        } catch (const DbError &failure) {
            release();
            return fail(QStringLiteral("Unable to prepare statement"), failure.message());
        }
        return true;
    }

    // A one-shot query: prepare, then execute, stopping at the first failure.
    bool reset(const QString &sql) override { return prepare(sql) && exec(); }

public:
    // Executes with these values for the parameters, in order, as exec() does with the bound ones. The
    // values are converted straight into the parameter buffer: binding them one by one through QSqlResult
    // costs a placeholder name and a hash entry per value, which a run writing 30,000 rows pays a million
    // times.
    bool execWith(const QVariantList &values)
    {
        // exec sets an error only when it fails, so the previous error is cleared here for a
        // successful run.
        setLastError(QSqlError());
        // While this pointer is set, exec reads m_values instead of the bound values; it is
        // cleared right after, so a later exec() uses bound values again.
        m_values = &values;
        const bool done = exec();
        m_values = nullptr;
        return done;
    }

    // The current row as the engine handed it over.
    QByteArray rowImage() const
    {
        // A copy of the whole output buffer, null indicators included, meant for imageHolds on
        // this same statement.
        return QByteArray(reinterpret_cast<const char *>(m_output.data()), qsizetype(m_output.size()));
    }

    // Whether the columns firstColumn.. of a row image of this statement hold byte for byte what the
    // parameters of writer would be given with these values, parameter i against column firstColumn + i.
    bool imageHolds(const QByteArray &image, size_t firstColumn, DirectResult &writer,
                    const QVariantList &values) const
    {
        // The image must have this statement's output size, the columns must reach far enough, and
        // there must be exactly one value per parameter of writer; otherwise the answer is false.
        if (size_t(image.size()) != m_output.size() ||
            firstColumn + writer.m_inputs.size() > m_outputs.size() ||
            size_t(values.size()) != writer.m_inputs.size())
            return false;
        try {
            // Encodes the values into writer's own parameter buffer, exactly as exec would. They
            // stay there; the next exec of writer writes every parameter again.
            for (size_t i = 0; i < writer.m_inputs.size(); ++i)
                writer.writeInput(writer.m_inputs[i], values.at(qsizetype(i)));
        } catch (const DbError &) {
            return false; // the write itself reports it
        }
        const auto *stored = reinterpret_cast<const unsigned char *>(image.constData());
        const unsigned char *given = writer.m_input.data();
        for (size_t i = 0; i < writer.m_inputs.size(); ++i) {
            const Column &have = m_outputs[firstColumn + i];
            const Column &want = writer.m_inputs[i];
            // Columns of different type, length or scale cannot hold the same bytes, so they count
            // as different.
            if (have.type != want.type || have.length != want.length || have.scale != want.scale)
                return false;
            short haveNull = 0;
            short wantNull = 0;
            std::memcpy(&haveNull, stored + have.nullOffset, sizeof haveNull);
            std::memcpy(&wantNull, given + want.nullOffset, sizeof wantNull);
            // A NULL on one side only is a difference; NULL on both sides matches whatever bytes
            // the value slots hold.
            if ((haveNull != 0) != (wantNull != 0))
                return false;
            if (haveNull != 0)
                continue;
            size_t size = have.length;
            // For SQL_VARYING, only the length prefix and that many bytes are compared, so bytes
            // left past the text do not matter. A prefix out of range, e.g. 40 in a 30-byte
            // column, gives false.
            if (have.type == SQL_VARYING) {
                short length = 0;
                std::memcpy(&length, stored + have.offset, sizeof length);
                if (length < 0 || unsigned(length) > have.length)
                    return false;
                size = sizeof length + size_t(length);
            }
            // Other types compare over their full length; CHAR values are space-padded on both
            // sides, so "AB" in CHAR(4) is "AB" plus two spaces in each buffer.
            if (std::memcmp(stored + have.offset, given + want.offset, size) != 0)
                return false;
        }
        return true;
    }

protected:
    bool exec() override
    {
        // The open cursor and pending row of the last execution are dropped before the new one.
        closeCursor();
        setActive(false);
        setAt(QSql::BeforeFirstRow);
        if (!m_statement)
            return fail(QStringLiteral("Unable to execute query"), QStringLiteral("No statement prepared"));
        // Every statement runs in the connection's explicit transaction; without begin() nothing
        // executes.
        if (!m_connection->inTransaction())
            return fail(QStringLiteral("Unable to execute query"), QStringLiteral("No transaction"));
        try {
            // Parameters past the number of supplied values are written as NULL, and extra values
            // are ignored: with three parameters and two values, the third is NULL.
            const qsizetype count = m_values ? m_values->size() : boundValueCount();
            for (size_t i = 0; i < m_inputs.size(); ++i) {
                const qsizetype index = qsizetype(i);
                writeInput(m_inputs[i], index >= count        ? QVariant()
                                        : m_values != nullptr ? m_values->at(index)
                                                              : boundValue(int(index)));
            }
        } catch (const DbError &failure) {
            // A value that cannot be written, such as a text longer than its parameter, fails the
            // execution before the engine sees it.
            return fail(QStringLiteral("Unable to execute query"), failure.message());
        }
        ITransaction *transaction = m_connection->transaction();
        m_pendingRow = false;
        if (m_hasCursor) {
            m_cursor = m_statement->openCursor(&m_status, transaction, m_inputMetadata, m_input.data(),
                                               m_outputMetadata, 0);
        } else {
            m_statement->execute(&m_status, transaction, m_inputMetadata, m_input.data(), m_outputMetadata,
                                 m_output.data());
            // A statement without a cursor returns its one row of outputs at once.
            m_pendingRow = !m_outputs.empty();
        }
        if (m_status.failed())
            return fail(QStringLiteral("Unable to execute query"), m_status.text());
        // Marked as a select when there is a cursor or a returned row, so QSqlQuery::next works
        // for both.
        setSelect(m_hasCursor || m_pendingRow);
        setActive(true);
        return true;
    }

    bool fetch(int index) override
    {
        // Forward only: the only row that can be fetched is the next one, or row 0 from before the
        // first. Anything else, such as seeking back, returns false.
        if (index != at() + 1 && !(index == 0 && at() == QSql::BeforeFirstRow))
            return false;
        // The single row of a cursorless statement is already in the buffer, so the first fetch
        // just takes it; the next one finds no cursor and returns false.
        if (m_pendingRow) {
            m_pendingRow = false;
            setAt(index);
            return true;
        }
        if (!m_cursor)
            return false;
        // Each fetch overwrites the one output buffer, so data() reads the current row and
        // rowImage copies it.
        const int state = m_cursor->fetchNext(&m_status, m_output.data());
        if (state == IStatus::RESULT_OK) {
            setAt(index);
            return true;
        }
        // Reaching the end closes the cursor without an error; only a failed fetch records one.
        if (m_status.failed())
            setLastError(QSqlError(QStringLiteral("Could not fetch next item"), m_status.text(),
                                   QSqlError::StatementError));
        closeCursor();
        return false;
    }

    // Works only from before the first row, since the cursor cannot go back.
    bool fetchFirst() override { return at() == QSql::BeforeFirstRow && fetch(0); }
    bool fetchLast() override { return false; }
    // -1 tells QSqlQuery that the row count is not known.
    int size() override { return -1; }

    int numRowsAffected() override
    {
        if (!m_statement)
            return -1;
        // Counts the records touched by the last execution; a failure gives -1.
        const ISC_UINT64 rows = m_statement->getAffectedRecords(&m_status);
        return m_status.failed() ? -1 : int(rows);
    }

    bool isNull(int index) override
    {
        // An index out of range counts as NULL.
        return index < 0 || size_t(index) >= m_outputs.size() ||
               slot<short>(m_output, m_outputs[size_t(index)].nullOffset) != 0;
    }

    QVariant data(int index) override
    {
        if (index < 0 || size_t(index) >= m_outputs.size())
            return {};
        const Column &column = m_outputs[size_t(index)];
        // A NULL comes back as a null QVariant of the column's own type, so callers can still ask
        // for its type.
        if (slot<short>(m_output, column.nullOffset) != 0)
            return QVariant(metaTypeOf(column));
        const unsigned char *value = m_output.data() + column.offset;
        switch (column.type) {
        case SQL_TEXT:
            if (column.octets)
                return QByteArray(reinterpret_cast<const char *>(value), int(column.length));
            return decodeText(reinterpret_cast<const char *>(value), int(column.length));
        case SQL_VARYING:
            if (column.octets)
                return QByteArray(reinterpret_cast<const char *>(value) + sizeof(short),
                                  slot<short>(m_output, column.offset));
            return decodeText(reinterpret_cast<const char *>(value) + sizeof(short),
                              slot<short>(m_output, column.offset));
        case SQL_SHORT:
            // With a negative scale the integer is divided by a power of ten, e.g. 12345 at scale
            // -2 becomes 123.45. Unscaled SQL_SHORT and SQL_LONG come back as int, and SQL_INT64
            // as qlonglong.
            return scaled(slot<short>(m_output, column.offset), column.scale, false);
        case SQL_LONG:
            return scaled(slot<ISC_LONG>(m_output, column.offset), column.scale, false);
        case SQL_INT64:
            return scaled(slot<ISC_INT64>(m_output, column.offset), column.scale, true);
        case SQL_FLOAT:
            return double(slot<float>(m_output, column.offset));
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return slot<double>(m_output, column.offset);
        case SQL_TIMESTAMP: {
            const ISC_TIMESTAMP stamp = slot<ISC_TIMESTAMP>(m_output, column.offset);
            // A date of the dialect 1 database is a time stamp at midnight: handed out as the date it is,
            // without a round trip through the local time zone.
            if (stamp.timestamp_time == 0)
                return decodeDay(stamp.timestamp_date);
            return QDateTime(decodeDay(stamp.timestamp_date), decodeClock(stamp.timestamp_time));
        }
        case SQL_TYPE_DATE:
            return decodeDay(slot<ISC_DATE>(m_output, column.offset));
        case SQL_TYPE_TIME:
            return decodeClock(slot<ISC_TIME>(m_output, column.offset));
        case SQL_BOOLEAN:
            return slot<FB_BOOLEAN>(m_output, column.offset) != 0;
        case SQL_BLOB:
            // The blob is opened and read right away in the current transaction, so the whole blob
            // is in memory before data returns.
            return readBlob(column, slot<ISC_QUAD>(m_output, column.offset));
        default:
            return {};
        }
    }

    QSqlRecord record() const override
    {
        QSqlRecord record;
        for (const Column &column : m_outputs)
            record.append(QSqlField(column.name, metaTypeOf(column)));
        return record;
    }

    void detachFromResultSet() override { closeCursor(); }

private:
    static QVariant scaled(qint64 value, int scale, bool wide)
    {
        if (scale < 0)
            return double(value) / std::pow(10.0, -scale);
        return wide ? QVariant(qlonglong(value)) : QVariant(int(value));
    }

    QVariant readBlob(const Column &column, ISC_QUAD id)
    {
        QByteArray bytes;
        IBlob *blob =
            m_connection->attachment()->openBlob(&m_status, m_connection->transaction(), &id, 0, nullptr);
        if (!m_status.failed()) {
            // Read in 16 KB pieces. RESULT_SEGMENT means the piece filled the buffer and the
            // segment continues, so both results append, and any other result ends the loop.
            char buffer[16384];
            for (;;) {
                unsigned length = 0;
                const int state = blob->getSegment(&m_status, sizeof buffer, buffer, &length);
                if (state != IStatus::RESULT_OK && state != IStatus::RESULT_SEGMENT)
                    break;
                bytes.append(buffer, int(length));
            }
            blob->close(&m_status);
        }
        // Text blobs (sub-type 1) are decoded from the code page; all others stay bytes.
        if (column.subType == 1)
            return fromCp1254(bytes);
        return bytes;
    }

    // Converts a bound value to the parameter's own type, as the Qt driver does.
    void writeInput(const Column &column, const QVariant &value)
    {
        const bool null = isNullValue(value);
        // -1 in the indicator marks the parameter NULL, and the value bytes are then left as they
        // were.
        slot<short>(m_input, column.nullOffset) = null ? -1 : 0;
        if (null)
            return;
        switch (column.type) {
        case SQL_TEXT: {
            char *target = reinterpret_cast<char *>(m_input.data() + column.offset);
            const unsigned size = writeText(value, column, target);
            // CHAR parameters are padded to their full length, with spaces for text and zero bytes
            // for OCTETS; "AB" into CHAR(5) becomes "AB" and three spaces.
            std::memset(target + size, column.octets ? 0 : ' ', column.length - size);
            break;
        }
        case SQL_VARYING:
            // The length goes into the 2-byte prefix and the text right after it.
            slot<short>(m_input, column.offset) = short(writeText(
                value, column, reinterpret_cast<char *>(m_input.data() + column.offset) + sizeof(short)));
            break;
        case SQL_SHORT:
            // Scaled parameters are rounded to their stored integer by integral().
            slot<short>(m_input, column.offset) = short(integral(value, column.scale));
            break;
        case SQL_LONG:
            slot<ISC_LONG>(m_input, column.offset) = ISC_LONG(integral(value, column.scale));
            break;
        case SQL_INT64:
            slot<ISC_INT64>(m_input, column.offset) = integral(value, column.scale);
            break;
        case SQL_FLOAT:
            slot<float>(m_input, column.offset) = float(value.toDouble());
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            slot<double>(m_input, column.offset) = value.toDouble();
            break;
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP &stamp = slot<ISC_TIMESTAMP>(m_input, column.offset);
            // A QDate becomes the stamp of that day at time 0, which data() hands back as a QDate.
            if (value.typeId() == QMetaType::QDate) {
                stamp.timestamp_date = encodeDay(value.toDate());
                stamp.timestamp_time = 0;
            } else {
                const QDateTime moment = value.toDateTime();
                stamp.timestamp_date = encodeDay(moment.date());
                stamp.timestamp_time = encodeClock(moment.time());
            }
            break;
        }
        case SQL_TYPE_DATE:
            slot<ISC_DATE>(m_input, column.offset) = encodeDay(value.toDate());
            break;
        case SQL_TYPE_TIME:
            slot<ISC_TIME>(m_input, column.offset) = encodeClock(value.toTime());
            break;
        case SQL_BOOLEAN:
            slot<FB_BOOLEAN>(m_input, column.offset) = value.toBool() ? FB_TRUE : FB_FALSE;
            break;
        case SQL_NULL:
            break;
        default:
            // Any other parameter type fails the execution with a DbError whose text carries the
            // type number.
            throw DbError(QStringLiteral("Desteklenmeyen parametre türü: %1").arg(column.type));
        }
    }

    // Writes the value as text in the database's code page at target (room for column.length bytes) and
    // returns its length. A text of plain ASCII, the usual case, is copied as it stands without a
    // temporary; anything else goes through the code page table.
    static unsigned writeText(const QVariant &value, const Column &column, char *target)
    {
        // OCTETS bytes that fit are copied as they are, with no code page conversion.
        if (column.octets && value.typeId() == QMetaType::QByteArray) {
            const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
            if (bytes.size() <= qsizetype(column.length)) {
                std::memcpy(target, bytes.constData(), size_t(bytes.size()));
                return unsigned(bytes.size());
            }
        }
        if (value.typeId() == QMetaType::QString) {
            const QString &text = *static_cast<const QString *>(value.constData());
            const qsizetype size = text.size();
            // QString length counts UTF-16 units, which is one byte each for ASCII, so fitting in
            // column.length units is enough for the fast copy.
            if (size <= qsizetype(column.length)) {
                const QChar *characters = text.constData();
                qsizetype i = 0;
                // Copies while characters stay below 0x80. At the first other character the loop
                // stops and the whole text goes through fitted, which writes over the bytes
                // already copied.
                for (; i < size && characters[i].unicode() < 0x80; ++i)
                    target[i] = char(characters[i].unicode());
                if (i == size)
                    return unsigned(size);
            }
        }
        const QByteArray text = fitted(value, column);
        std::memcpy(target, text.constData(), size_t(text.size()));
        return unsigned(text.size());
    }

    // Text of a fetched column; plain ASCII, the usual case, without the code page table.
    static QString decodeText(const char *bytes, int size)
    {
        // Any byte of 0x80 or above sends the whole text through the code page; pure ASCII is read
        // as Latin-1, which maps those bytes to the same characters.
        for (int i = 0; i < size; ++i) {
            if (static_cast<unsigned char>(bytes[i]) >= 0x80)
                return fromCp1254(QByteArray::fromRawData(bytes, size));
        }
        return QString::fromLatin1(bytes, size);
    }

    // The text in the database's code page; longer than the parameter, it fails as the engine fails it.
    static QByteArray fitted(const QVariant &value, const Column &column)
    {
        const QByteArray text = toCp1254(value.toString());
        if (unsigned(text.size()) <= column.length)
            return text;
        // An error vector shaped like the engine's string truncation error, carrying the
        // parameter's length and the text's: 30 bytes into a 25-byte parameter reports 25 and 30.
        const ISC_STATUS vector[] = {
            isc_arg_gds,    isc_arith_except,        isc_arg_gds,    isc_string_truncation,
            isc_arg_gds,    isc_trunc_limits,        isc_arg_number, ISC_STATUS(column.length),
            isc_arg_number, ISC_STATUS(text.size()), isc_arg_end};
        Status status;
        (&status)->setErrors(vector);
        throw DbError(status.text());
    }

    // Scaled values are multiplied by 10 to the power -scale and rounded half up: 0.25 at scale -1
    // gives 3, and -0.25 gives -2. Unscaled values convert with toLongLong.
    static qint64 integral(const QVariant &value, int scale)
    {
        if (scale < 0)
            return qint64(std::floor(0.5 + value.toDouble() * std::pow(10.0, -scale)));
        return value.toLongLong();
    }

    // Records the error for QSqlQuery::lastError and returns false, so callers can return it
    // directly.
    bool fail(const QString &driverText, const QString &databaseText)
    {
        setLastError(QSqlError(driverText, databaseText, QSqlError::StatementError));
        return false;
    }

    void closeCursor()
    {
        m_pendingRow = false;
        if (!m_cursor)
            return;
        // A successful close also frees the cursor interface; only when it fails is the reference
        // released explicitly. The statement, transaction and attachment below follow the same
        // pattern.
        m_cursor->close(&m_status);
        if (m_status.failed())
            m_cursor->release();
        m_cursor = nullptr;
    }

    void release()
    {
        // The cursor goes before the statement it belongs to.
        closeCursor();
        for (IReferenceCounted *object :
             std::initializer_list<IReferenceCounted *>{m_inputMetadata, m_outputMetadata}) {
            if (object)
                object->release();
        }
        m_inputMetadata = nullptr;
        m_outputMetadata = nullptr;
        if (m_statement) {
            m_statement->free(&m_status);
            if (m_status.failed())
                m_statement->release();
            m_statement = nullptr;
        }
        // The buffers keep their size; the next prepare resizes them.
        m_inputs.clear();
        m_outputs.clear();
    }

    std::shared_ptr<DirectConnection> m_connection;
    // One status, reused by every call this result makes.
    Status m_status;
    IStatement *m_statement = nullptr;
    IMessageMetadata *m_inputMetadata = nullptr;
    IMessageMetadata *m_outputMetadata = nullptr;
    IResultSet *m_cursor = nullptr;
    bool m_hasCursor = false;
    bool m_pendingRow = false;
    std::vector<Column> m_inputs;
    std::vector<Column> m_outputs;
    std::vector<unsigned char> m_input;
    std::vector<unsigned char> m_output;
    const QVariantList *m_values = nullptr; // the values of execWith while it runs
};

QHash<QString, std::shared_ptr<DirectConnection>> &connections()
{
    // Shared connections by Qt connection name. An entry lives until DirectConnection::drop, and
    // after that only as long as results or a BulkTransaction still hold it.
    static QHash<QString, std::shared_ptr<DirectConnection>> byName;
    return byName;
}

} // namespace

std::shared_ptr<DirectConnection> DirectConnection::of(const QSqlDatabase &database)
{
    // The reference stays bound to the hash slot, which operator[] creates empty on first use; a
    // successful attach fills it, and a failure removes it.
    std::shared_ptr<DirectConnection> &kept = connections()[database.connectionName()];
    if (kept)
        return kept;
    Status status;
    IUtil *util = master()->getUtilInterface();
    IXpbBuilder *dpb = util->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    // User and password are passed only when set on the Qt connection; the character set is always
    // WIN1254, matching the code page the texts are converted with.
    if (!database.userName().isEmpty())
        dpb->insertString(&status, isc_dpb_user_name, database.userName().toUtf8().constData());
    if (!database.password().isEmpty())
        dpb->insertString(&status, isc_dpb_password, database.password().toUtf8().constData());
    dpb->insertString(&status, isc_dpb_lc_ctype, "WIN1254");
    IProvider *provider = master()->getDispatcher();
    std::shared_ptr<DirectConnection> connection(new DirectConnection);
    // The attach is tried only when building the parameter block reported no error.
    if (!status.failed()) {
        connection->m_attachment =
            provider->attachDatabase(&status, QFile::encodeName(database.databaseName()).constData(),
                                     dpb->getBufferLength(&status), dpb->getBuffer(&status));
    }
    const bool failed = status.failed();
    // The error text is taken before cleanup; the builder and provider are released on both paths.
    const QString error = failed ? status.text() : QString();
    dpb->dispose();
    provider->release();
    if (failed) {
        // A failed attach leaves no entry under the name in the table.
        connections().remove(database.connectionName());
        throw DbError(error);
    }
    kept = connection;
    return connection;
}

std::shared_ptr<DirectConnection> DirectConnection::inTransactionFor(const QString &connectionName)
{
    const auto found = connections().constFind(connectionName);
    // Only a connection with an open transaction is returned; an unknown name or an idle
    // connection gives null.
    return found != connections().cend() && (*found)->inTransaction() ? *found : nullptr;
}

void DirectConnection::drop(const QString &connectionName)
{
    // Removes only the table's reference; the attachment is detached when the last result or
    // BulkTransaction holding it is gone.
    connections().remove(connectionName);
}

DirectConnection::~DirectConnection()
{
    Status status;
    // An open transaction is rolled back, never committed, when the connection is destroyed.
    if (m_transaction) {
        m_transaction->rollback(&status);
        if (status.failed())
            m_transaction->release();
    }
    if (m_attachment) {
        m_attachment->detach(&status);
        if (status.failed())
            m_attachment->release();
    }
}

void DirectConnection::begin()
{
    // One transaction per connection: a second begin throws instead of nesting.
    if (m_transaction)
        throw DbError(QStringLiteral("Bağlantıda açık bir işlem var."));
    Status status;
    m_transaction = m_attachment->startTransaction(&status, 0, nullptr);
    if (status.failed()) {
        m_transaction = nullptr;
        status.throwIfFailed();
    }
}

void DirectConnection::commit()
{
    if (!m_transaction)
        return;
    Status status;
    m_transaction->commit(&status);
    // A failed commit throws and keeps the transaction, so a later rollback, or BulkTransaction's
    // destructor, can still end it.
    status.throwIfFailed();
    m_transaction = nullptr;
}

void DirectConnection::rollback()
{
    if (!m_transaction)
        return;
    Status status;
    m_transaction->rollback(&status);
    if (status.failed())
        m_transaction->release();
    // The pointer is cleared even when the rollback failed, so the connection can begin again.
    m_transaction = nullptr;
}

QString DirectConnection::plan(const QString &sql)
{
    if (!m_transaction)
        throw DbError(QStringLiteral("Bağlantıda açık bir işlem yok."));
    Status status;
    const QByteArray text = toCp1254(sql);
    // Prepares without executing, inside the open transaction, only to ask for the plan. A prepare
    // error throws, while a failure to get the plan returns an empty text.
    IStatement *statement =
        m_attachment->prepare(&status, m_transaction, 0, text.constData(), SQL_DIALECT_V6, 0);
    status.throwIfFailed();
    const char *described = statement->getPlan(&status, false);
    const QString result = status.failed() || !described ? QString() : QString::fromUtf8(described).trimmed();
    statement->free(&status);
    if (status.failed())
        statement->release();
    return result;
}

bool DirectConnection::execute(QSqlQuery &query, const QVariantList &values, bool *done)
{
    // Only queries whose result came from createResult are handled; for any other result this
    // returns false and leaves *done untouched.
    auto *result = dynamic_cast<DirectResult *>(const_cast<QSqlResult *>(query.result()));
    if (!result)
        return false;
    *done = result->execWith(values);
    return true;
}

QByteArray DirectConnection::rowImage(const QSqlQuery &query)
{
    const auto *result = dynamic_cast<const DirectResult *>(query.result());
    // Empty when the query is not on a row or does not hold a DirectResult; imageHolds treats an
    // empty image as not holding.
    return result && query.isValid() ? result->rowImage() : QByteArray();
}

bool DirectConnection::imageHolds(const QSqlQuery &select, const QByteArray &image, int firstColumn,
                                  QSqlQuery &writer, const QVariantList &values)
{
    const auto *stored = dynamic_cast<const DirectResult *>(select.result());
    auto *target = dynamic_cast<DirectResult *>(const_cast<QSqlResult *>(writer.result()));
    // Both queries must hold a DirectResult and the image must be non-empty;
    // DirectResult::imageHolds checks the column range.
    return stored && target && !image.isEmpty() && firstColumn >= 0 &&
           stored->imageHolds(image, size_t(firstColumn), *target, values);
}

QSqlResult *DirectConnection::createResult(const std::shared_ptr<DirectConnection> &connection,
                                           const QSqlDriver *driver)
{
    // The result shares ownership of the connection it runs on.
    return new DirectResult(connection, driver);
}

BulkTransaction::BulkTransaction(const TDmod &dmod)
{
    // Throws before touching the client when the Qt connection is closed.
    if (!dmod.isOpen())
        throw DbError(QStringLiteral("Veri tabanı bağlantısı açık değil."));
    std::shared_ptr<DirectConnection> connection = DirectConnection::of(dmod.database());
    connection->begin();
    // Kept only after begin succeeded; if begin throws, the constructor fails, so no destructor
    // runs.
    m_connection = connection;
}

BulkTransaction::~BulkTransaction()
{
    // Without a successful commit the work is rolled back, e.g. when an exception leaves the
    // scope.
    if (m_connection)
        m_connection->rollback();
}

void BulkTransaction::commit()
{
    if (!m_connection)
        return;
    // If commit throws, m_connection is kept and the destructor rolls back. After success the
    // pointer is reset, so a second commit or the destructor does nothing.
    m_connection->commit();
    m_connection.reset();
}
