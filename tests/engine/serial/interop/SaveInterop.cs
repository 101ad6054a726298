// A stand-in for the save records with the game's class and field names,
// serialised by the platform's own binary formatter. "write FILE" writes the
// sample the tests check; "dump FILE" reads a file back and prints every value
// in a fixed text form, so a file we wrote can be compared with that sample.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class ItemData {
	public int id;
	public int quantity;
}

[Serializable]
public class DailyRewardsTrackerData {
	public int dailyRewardsID;
	public int currentDay;
}

[Serializable]
public class EnemyGroupTrackerData {
	public int enemyGroupID;
	public int battlesCompleted;
	public float statModifier;
}

[Serializable]
public class StageUnitData {
	public int unitID;
	public int[] battleItemIds = new int[5];
}

[Serializable]
public class StageAttemptData {
	public int stageID;
	public bool defenseStage;
	public List<EnemyGroupTrackerData> enemyGroupTrackers = new List<EnemyGroupTrackerData>();
	public EnemyGroupTrackerData currentEnemyGroup;
	public List<StageUnitData> stageUnitTrackers = new List<StageUnitData>();
	public List<int> armoryItems = new List<int>();
}

[Serializable]
public class PlayerData {
	public string buildNumber;
	public int playerLevel;
	public int adsWatched;
	public float challengeModifier;
	public List<int> combatDice = new List<int>();
	public List<int> collection = new List<int>();
	public List<ItemData> currencies = new List<ItemData>();
	public List<ItemData> unitShards = new List<ItemData>();
	public List<ItemData> items = new List<ItemData>();
	public DailyRewardsTrackerData dailyRewardTracker;
	public bool dailyRewardCollected;
	public StageAttemptData stageAttempt;
	public StageAttemptData previousAttempt;
	public ulong lastRefreshTime;
	public ulong starterPackTimer;
	public bool ratedApp;
	public string note;
}

public static class SaveInterop {
	static PlayerData Sample()
	{
		var p = new PlayerData();
		p.buildNumber = "1.1.0";
		p.playerLevel = 7;
		p.adsWatched = -2147483648;
		p.challengeModifier = 1.25f;
		p.combatDice.AddRange(new int[] { 3, 1, 2147483647 });
		// Capacity 8 with three entries, one of them null: unused slots in a run.
		p.currencies = new List<ItemData>(8);
		p.currencies.Add(new ItemData { id = 1, quantity = 250 });
		p.currencies.Add(null);
		p.currencies.Add(new ItemData { id = 2, quantity = 0 });
		// A long run of unused slots.
		p.unitShards = new List<ItemData>(300);
		p.unitShards.Add(new ItemData { id = 40, quantity = 12 });
		p.dailyRewardTracker = new DailyRewardsTrackerData { dailyRewardsID = 5, currentDay = 3 };
		p.dailyRewardCollected = true;
		var attempt = new StageAttemptData();
		attempt.stageID = 12;
		attempt.defenseStage = false;
		attempt.enemyGroupTrackers.Add(new EnemyGroupTrackerData { enemyGroupID = 100, battlesCompleted = 2, statModifier = 0.5f });
		attempt.enemyGroupTrackers.Add(new EnemyGroupTrackerData { enemyGroupID = 101, battlesCompleted = 0, statModifier = -0.1f });
		attempt.currentEnemyGroup = attempt.enemyGroupTrackers[1];
		var unit = new StageUnitData();
		unit.unitID = 9;
		unit.battleItemIds = new int[] { 0, 17, 0, 4, 0 };
		attempt.stageUnitTrackers.Add(unit);
		attempt.armoryItems.Add(17);
		p.stageAttempt = attempt;
		p.previousAttempt = null;
		p.lastRefreshTime = 638400000000000000UL;
		p.starterPackTimer = 18446744073709551615UL;
		p.ratedApp = false;
		p.note = "Ünïcödé ✓ 勇者";
		return p;
	}

	static string Bits(float f)
	{
		return "0x" + BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8");
	}

	static void DumpItems(StringBuilder o, string name, List<ItemData> list)
	{
		o.Append(name).Append(".Count = ").Append(list.Count).Append('\n');
		for (int i = 0; i < list.Count; i++) {
			if (list[i] == null)
				o.Append(name).Append('[').Append(i).Append("] = null\n");
			else
				o.Append(name).Append('[').Append(i).Append("] = ").Append(list[i].id).Append(' ').Append(list[i].quantity).Append('\n');
		}
	}

	static void DumpInts(StringBuilder o, string name, IList<int> list)
	{
		o.Append(name).Append(" =");
		foreach (int v in list)
			o.Append(' ').Append(v);
		o.Append('\n');
	}

	static void DumpAttempt(StringBuilder o, string name, StageAttemptData a)
	{
		if (a == null) {
			o.Append(name).Append(" = null\n");
			return;
		}
		o.Append(name).Append(".stageID = ").Append(a.stageID).Append('\n');
		o.Append(name).Append(".defenseStage = ").Append(a.defenseStage).Append('\n');
		o.Append(name).Append(".enemyGroupTrackers.Count = ").Append(a.enemyGroupTrackers.Count).Append('\n');
		for (int i = 0; i < a.enemyGroupTrackers.Count; i++) {
			var t = a.enemyGroupTrackers[i];
			o.Append(name).Append(".enemyGroupTrackers[").Append(i).Append("] = ").Append(t.enemyGroupID).Append(' ')
				.Append(t.battlesCompleted).Append(' ').Append(Bits(t.statModifier)).Append('\n');
		}
		o.Append(name).Append(".currentEnemyGroup = ").Append(a.enemyGroupTrackers.IndexOf(a.currentEnemyGroup)).Append('\n');
		o.Append(name).Append(".stageUnitTrackers.Count = ").Append(a.stageUnitTrackers.Count).Append('\n');
		for (int i = 0; i < a.stageUnitTrackers.Count; i++) {
			o.Append(name).Append(".stageUnitTrackers[").Append(i).Append("].unitID = ").Append(a.stageUnitTrackers[i].unitID).Append('\n');
			DumpInts(o, name + ".stageUnitTrackers[" + i + "].battleItemIds", a.stageUnitTrackers[i].battleItemIds);
		}
		DumpInts(o, name + ".armoryItems", a.armoryItems);
	}

	static string Dump(PlayerData p)
	{
		var o = new StringBuilder();
		o.Append("buildNumber = ").Append(p.buildNumber).Append('\n');
		o.Append("playerLevel = ").Append(p.playerLevel).Append('\n');
		o.Append("adsWatched = ").Append(p.adsWatched).Append('\n');
		o.Append("challengeModifier = ").Append(Bits(p.challengeModifier)).Append('\n');
		DumpInts(o, "combatDice", p.combatDice);
		DumpInts(o, "collection", p.collection);
		DumpItems(o, "currencies", p.currencies);
		DumpItems(o, "unitShards", p.unitShards);
		DumpItems(o, "items", p.items);
		if (p.dailyRewardTracker == null)
			o.Append("dailyRewardTracker = null\n");
		else
			o.Append("dailyRewardTracker = ").Append(p.dailyRewardTracker.dailyRewardsID).Append(' ').Append(p.dailyRewardTracker.currentDay).Append('\n');
		o.Append("dailyRewardCollected = ").Append(p.dailyRewardCollected).Append('\n');
		DumpAttempt(o, "stageAttempt", p.stageAttempt);
		DumpAttempt(o, "previousAttempt", p.previousAttempt);
		o.Append("lastRefreshTime = ").Append(p.lastRefreshTime).Append('\n');
		o.Append("starterPackTimer = ").Append(p.starterPackTimer).Append('\n');
		o.Append("ratedApp = ").Append(p.ratedApp).Append('\n');
		o.Append("note = ").Append(p.note).Append('\n');
		return o.ToString();
	}

	public static int Main(string[] args)
	{
		if (args.Length != 2 || (args[0] != "write" && args[0] != "dump")) {
			Console.Error.WriteLine("usage: SaveInterop.exe write|dump FILE");
			return 2;
		}
		var formatter = new BinaryFormatter();
		try {
			if (args[0] == "write") {
				using (var stream = File.Create(args[1]))
					formatter.Serialize(stream, Sample());
			} else {
				PlayerData p;
				using (var stream = File.OpenRead(args[1]))
					p = (PlayerData)formatter.Deserialize(stream);
				var text = Encoding.UTF8.GetBytes(Dump(p));
				using (var output = Console.OpenStandardOutput())
					output.Write(text, 0, text.Length);
			}
		} catch (Exception e) {
			Console.Error.WriteLine(e.ToString());
			return 1;
		}
		return 0;
	}
}
