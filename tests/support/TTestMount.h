#pragma once

#include <QString>

// One mount a test makes at a folder of its own (a tmpfs, or a bind mount of
// another folder), taken away again when it goes. Mounting needs privileges: when
// it is not allowed IsMounted() is false and the test skips with SkipReason().
// The test runner puts every test in a private mount namespace where it can, so
// a mount left by a crashed test never shows outside.
class TTestMount
{
public:
    static TTestMount Tmpfs(const QString &At);
    static TTestMount Bind(const QString &From, const QString &At);
    ~TTestMount();
    TTestMount(TTestMount &&Other) noexcept;
    TTestMount(const TTestMount &) = delete;
    TTestMount &operator=(const TTestMount &) = delete;
    TTestMount &operator=(TTestMount &&) = delete;

    bool IsMounted() const { return !fAt.isEmpty(); }
    static const char *SkipReason() { return "cannot mount here (needs privileges)"; }

private:
    explicit TTestMount(const QString &At) : fAt(At) {}

    QString fAt; // empty when nothing is mounted
};
