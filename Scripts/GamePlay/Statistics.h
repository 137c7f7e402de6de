#pragma once
// What happened during one night; a new one replaces it at each night's start.

struct Statistics {
    int InvitedGuests = 0;
    int BanishedGuests = 0;
    int BanishedEnemies = 0;
    int UneatenTreats = 0;
    int EatenTreats = 0;
    int StartMoney = 0;
    int EndMoney = 0;
    // Settled by the night's event (its reward, or its forfeit as a negative amount).
    int EventMoney = 0;
    // Taken by the bullies when the night's time ran out.
    int BulliesTook = 0;

    template <class V>
    void Reflect(V& v) {
        v.Field("InvitedGuests", InvitedGuests);
        v.Field("BanishedGuests", BanishedGuests);
        v.Field("BanishedEnemies", BanishedEnemies);
        v.Field("UneatenTreats", UneatenTreats);
        v.Field("EatenTreats", EatenTreats);
        v.Field("StartMoney", StartMoney);
        v.Field("EndMoney", EndMoney);
        v.Field("EventMoney", EventMoney);
        v.Field("BulliesTook", BulliesTook);
    }
};
