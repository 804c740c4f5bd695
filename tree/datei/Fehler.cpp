/*
 * Turns operating system errors into the numbers and sentences the user reads. Wirf takes an errno
 * value through AusSystemfehler and throws the result; on the way ProgrammNummer folds related
 * system errors into one number, which Meldung then words. Callers must pass errno on before
 * another call can change it.
 */
#include "Fehler.h"

#include <cerrno>
#include <new>

namespace {

QString Meldung(int nummer)
{
    switch (nummer) {
    case 2:
        return QStringLiteral("File not found");
    case 3:
        return QStringLiteral("Invalid filename");
    case 4:
        return QStringLiteral("Too many open files");
    case 5:
        return QStringLiteral("File access denied");
    case 100:
        return QStringLiteral("Read beyond end of file");
    case 101:
        return QStringLiteral("Disk full");
    default:
        return QStringLiteral("I/O error %1").arg(nummer);
    }
}

// The program's number for an operating system error; 0 where it has none.
int ProgrammNummer(int systemFehler)
{
    switch (systemFehler) {
    case ENOENT:
        return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 101;
    default:
        return 0;
    }
}

} // namespace

QString Fehlertext(const std::exception& fehler)
{
    // The standard library names this one for programmers only.
    if (dynamic_cast<const std::bad_alloc*>(&fehler))
        return KeinSpeicher();
    // The bytes are read as UTF-8, the form in which the EInOutError constructor stores its
    // message through toStdString.
    return QString::fromUtf8(fehler.what());
}

QString KeinSpeicher()
{
    return QString::fromUtf8(KeinSpeicherUtf8);
}

QString MitPunkt(const QString& meldung)
{
    // "I/O error 5" gets a stop; a text ending in "!" gets none, since "!" sorts before ".".
    if (!meldung.isEmpty() && meldung.back() > u'.')
        return meldung + u'.';
    return meldung;
}

EInOutError::EInOutError(int nummer) : EInOutError(nummer, Meldung(nummer)) {}

EInOutError::EInOutError(int nummer, const QString& meldung)
    : std::runtime_error(meldung.toStdString()), FNummer(nummer)
{}

EInOutError EInOutError::AusSystemfehler(int systemFehler)
{
    if (const int nummer = ProgrammNummer(systemFehler))
        return EInOutError(nummer);
    // Giving the message here bypasses Meldung: EIO is 5 on Linux and would otherwise read "File
    // access denied".
    return {systemFehler, QStringLiteral("I/O error %1").arg(systemFehler)};
}

[[noreturn]] void Wirf(int systemFehler)
{
    throw EInOutError::AusSystemfehler(systemFehler);
}

EInOutError OhneWissen()
{
    return {EINVAL,
            QStringLiteral("Die Datei beginnt mit einem leeren Satz und enthält kein Wissen")};
}
