#pragma once

#include <QByteArray>
#include <QString>

// Bytes that a library wants to open by path, held in memory (a memfd) rather
// than in a file on disk: nothing is left behind, however the program ends. The
// path names this process's descriptor and works for as long as the object lives.
class TMemoryFile
{
public:
    TMemoryFile() = default;
    ~TMemoryFile();
    TMemoryFile(const TMemoryFile &) = delete;
    TMemoryFile &operator=(const TMemoryFile &) = delete;

    // Replaces the content; false when memory files are not available.
    bool Fill(const char *Name, const QByteArray &Bytes);
    // Empty until Fill succeeded.
    QString Path() const;

private:
    void Close();

    int fFd = -1;
};
