#include "platform/TMountTable.h"

#include <QtTest>

#include <sys/sysmacros.h>

class TestMountTable : public QObject
{
    Q_OBJECT

private slots:
    void readsMountInfoAndFindsTheTopFolder()
    {
        const TMountTable Table = TMountTable::FromMountInfo(
            "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
            "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
            "40 27 8:17 / /media/usb\\040stick rw shared:5 - vfat /dev/sdb1 rw\n"
            "41 27 0:45 /sub /srv/bound rw - btrfs /dev/sdc rw\n"
            "broken line\n");
        QCOMPARE(Table.Mounts().size(), 4);
        QCOMPARE(Table.StorageMountPoints(),
                 QStringList({QStringLiteral("/"), QStringLiteral("/media/usb stick"), QStringLiteral("/srv/bound")}));

        QCOMPARE(Table.TopDirOf(QStringLiteral("/media/usb stick/photos/a.jpg"), makedev(8, 17)),
                 QStringLiteral("/media/usb stick"));
        QCOMPARE(Table.TopDirOf(QStringLiteral("/home/me/a.txt"), makedev(254, 0)), QStringLiteral("/"));
        // A prefix alone is not a mount: "/media/usb sticky" is on the root volume.
        QCOMPARE(Table.TopDirOf(QStringLiteral("/media/usb sticky/a"), makedev(254, 0)), QStringLiteral("/"));
        // Devices that mountinfo does not list (btrfs subvolumes) fall back to the longest prefix.
        QCOMPARE(Table.TopDirOf(QStringLiteral("/srv/bound/x"), makedev(0, 99)), QStringLiteral("/srv/bound"));
    }
};

QTEST_GUILESS_MAIN(TestMountTable)
#include "tst_TMountTable.moc"
