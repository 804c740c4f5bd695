#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <vector>

// Where a folder of the program's own lies. Three parts: a folder of the user's that must be
// there (HOME, say), folders of the user's below it that are made where they are missing
// (".local/share"), both reached as the system reaches them, since a link there is the user's
// choice; and the folders that are the program's own, made by it, private to the user and never
// reached through a link. Where there is no such place, grund says why.
struct TEigenerOrdner
{
    // The last folder of pfad is the program's own; the folder above it must be there. Implicit,
    // so that a test's temporary folder serves as one.
    TEigenerOrdner(const QString& pfad);
    TEigenerOrdner(QString oben, QString weg, QString eigen);
    static TEigenerOrdner Keiner(const QString& grund);

    // The whole path; empty where there is none.
    QString Pfad() const;

    QString oben;
    QString weg;
    QString eigen;
    QString grund;
};

// A folder of the program's own, held open by its descriptor: what the program makes, writes,
// renames or deletes in it is reached relative to it, never through a link, so that a link put
// in its place cannot lead a write or a deletion elsewhere.
class TOrdner
{
public:
    // Opens the folder, and with anlegen makes what is missing of it, private to the user
    // (0700 whatever the umask; one of the program's own that is more open is closed). A link,
    // anything but a folder, or a folder of another user where one of the program's own should
    // be is refused with an EInOutError that says so, as is a place that is none. Without anlegen
    // a folder that is not there gives nothing.
    static std::optional<TOrdner> Oeffne(const TEigenerOrdner& ort, bool anlegen);
    // The folder a file of the user's lies in, reached as the system reaches it: to clean there
    // what the program left.
    static TOrdner Um(const QByteArray& datei);

    TOrdner(TOrdner&& anderer) noexcept;
    TOrdner& operator=(TOrdner&& anderer) noexcept;
    ~TOrdner();
    // Another descriptor of the same folder.
    TOrdner Kopie() const;

    int Deskriptor() const { return FDeskriptor; }
    const QString& Pfad() const { return FPfad; }
    // The folder itself.
    struct stat Info() const;

    // What the folder holds, each as it is and not what a link points to.
    struct TEintrag
    {
        QByteArray name;
        struct stat info;
    };
    std::vector<TEintrag> Eintraege() const;
    // Deletes a name in the folder; a link goes itself, never what it points to. False where it
    // could not.
    bool Loesche(const QByteArray& name) const;

    // Makes a new file under a hidden name of its own, named after fuer (NeuerName),
    // never through a link, with exactly these permissions: its descriptor, and its name in neu.
    int NeueDatei(const QByteArray& fuer, mode_t rechte, QByteArray& neu) const;
    // Puts the file neu in place: with ersetze under namen(1), replacing what is there, a link
    // included; otherwise under the first of namen(1), namen(2), ... that is free. The name it
    // took.
    QByteArray LegeAb(const QByteArray& neu, const std::function<QByteArray(int)>& namen,
                      bool ersetze) const;

    // Deletes the hidden files that writes killed part way left behind (NeuerName):
    // a day after they were last written, so that no write under way loses its file.
    static constexpr qint64 ResteSekunden = qint64(24) * 60 * 60;
    void RaeumeReste() const;

    // Whether a file was last changed more than so many seconds ago.
    static bool AelterAls(const struct stat& info, qint64 sekunden);

private:
    TOrdner(int deskriptor, QString pfad) : FDeskriptor(deskriptor), FPfad(std::move(pfad)) {}

    int FDeskriptor = -1;
    QString FPfad;
};
