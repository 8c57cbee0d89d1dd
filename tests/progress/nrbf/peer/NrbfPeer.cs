// The other side of our stored-record tests: the game's record classes as a C# build of
// the game declares them, serialised by the runtime's own BinaryFormatter.
//
//   mono Assembly-CSharp.exe list        names of the cases
//   mono Assembly-CSharp.exe write DIR   writes DIR/<case>.mono.bin for every case
//   mono Assembly-CSharp.exe read DIR    reads DIR/<case>.ours.bin and prints, per case,
//                                        "<case> MATCH", "<case> DIFF <what>" or
//                                        "<case> ERROR <message>"
//   mono Assembly-CSharp.exe table IN OUT
//                                        reads the score table IN, prints its rows (one
//                                        "map|car|latest|best|5*|4*|3*|2*|1*|games" line
//                                        each, floats as their bits) and writes it to OUT
//
// Compile it to an assembly named Assembly-CSharp (mcs -out:Assembly-CSharp.exe) so the
// library name in the stream is the one the game writes. The cases here and in
// peer_cases.cpp must build the same records, string sharing included: a directory key
// and its car's name are one string, descriptions are made at run time (each its own
// string), table names are shared literals.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class CarData {
  public int index;
  public int games;
  public string myName;
  public int odometer;
  public float timeRecord;
  public int crashRecord;
  public float distanceRecord;
  public int itemsPicked;
  public int specialsFound;
  public float totalTime;
  public int totalCrashCount;
  public string unlockDescription;
  public bool unlocked;
}

[Serializable]
public class SaveData {
  public Dictionary<string, CarData> cars;
  public int index;
}

[Serializable]
public class TableEntry {
  public const int diamondLimit = 120;  // class-wide constants are never stored
  public string mapName;
  public string carName;
  public float latestTimeScore;
  public float bestScore;
  public int diamond;
  public int platinum;
  public int gold;
  public int silver;
  public int bronze;
  public int games;
}

[Serializable]
public class TableData {
  public List<TableEntry> savedTable;
}

[Serializable]
public class Trophy {
  public string trophyName = "TROPHY";
  public int status = 0;
  public int count = 0;
  public int stage = -1;
  public int rarity = 0;
}

[Serializable]
public class TrophyData {
  public List<Trophy> savedTable;
}

public static class NrbfPeer {
  static readonly string[] CarNames = {
    "OG", "MUSCLE", "HEARSE", "SEDAN", "RICKSHAW", "GROOVEBUS", "RALLY", "PICKUP", "COUPE",
    "HEAVY VAN", "MEGA", "RV", "SCRAP", "SUPER", "SUV", "TRUCK", "BEAST", "COOL BUS",
    "MINIPLANE", "TAXI", "POLICE", "AMBULANCE", "FIRE TRUCK", "BULLDOZER", "FEST VAN", "SAFARI",
    "SNOWCAT", "FROG", "CLASSIC", "COUNTRYMAN", "LOWRIDER", "TV VAN", "SLICE", "ROD", "EXPLORER",
    "TRACTOR", "OTO", "SCREAM", "HARM", "BUGSIE", "GLASSIE", "GATO", "ULTRA", "TYYNE", "THINK3R",
    "KUATO", "GUMBOLE", "H44G4", "MURPHY", "N3ON", "HOGN4S", "ST4RDOM", "N4NO", "CHIP-8",
    "COURI3R", "CONT41N3R", "KYBER", "KORBEN", "T1TAN", "UFO", "RAT RACER", "TWENNY", "LOUDER"};

  static readonly string[] TrophyNames = {
    "shoppingCart", "phone", "bomb", "ufos", "monument", "rumbler", "satellite", "camera",
    "balloons", "bear", "bonsai", "bossTire", "discoBall", "fireHydrant", "tombstone", "heli",
    "hotelBall", "snowman", "rocket", "rockKing", "tank", "wreckingBall", "ruins", "cherry",
    "barrier", "bestDeals", "usedCars", "gas", "donut", "turboArrow", "dice", "scenters",
    "oilCan", "blade", "antenna", "ufoHouse", "containers", "cone", "flyingCar", "joystick",
    "computer", "can", "vhs", "skullKeys", "keys", "vokk", "wreck", "cogs", "pizza", "remote"};

  // A string made at run time, as the game makes its descriptions.
  static string Fresh(string s) { return s == null ? null : new string(s.ToCharArray()); }

  static float Bits(uint bits) { return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0); }

  static CarData Car(int i, string name) {
    var c = new CarData();
    c.index = i;
    c.games = i * 7;
    c.myName = name;
    c.odometer = i * 1000 + 13;
    c.timeRecord = i * 1.25f;
    c.crashRecord = i * 3;
    c.distanceRecord = i * 10.5f;
    c.itemsPicked = i;
    c.specialsFound = i % 4;
    c.totalTime = i * 100.75f;
    c.totalCrashCount = i * 11;
    c.unlockDescription = Fresh("LOCKED\n\nCHALLENGE " + (i % 10));
    c.unlocked = i % 5 == 0;
    return c;
  }

  static SaveData Save(int index, params CarData[] cars) {
    var s = new SaveData();
    s.index = index;
    s.cars = new Dictionary<string, CarData>();
    foreach (var c in cars) s.cars.Add(c.myName, c);
    return s;
  }

  static CarData Named(CarData c, string name, string description) {
    c.myName = name;
    c.unlockDescription = Fresh(description);
    return c;
  }

  static CarData Floats(int i, uint a, uint b, uint c) {
    var car = Car(i, "F" + i);
    car.timeRecord = Bits(a);
    car.distanceRecord = Bits(b);
    car.totalTime = Bits(c);
    return car;
  }

  static TableEntry Row(string map, string car, float latest, float best, int medal) {
    var e = new TableEntry();
    e.mapName = map;
    e.carName = car;
    e.latestTimeScore = latest;
    e.bestScore = best;
    e.diamond = medal == 5 ? 2 : 0;
    e.platinum = medal == 4 ? 1 : 0;
    e.gold = medal;
    e.silver = medal * 2;
    e.bronze = medal * 3;
    e.games = medal + 1;
    return e;
  }

  static TableData Table(int rows) {
    var all = new TableEntry[] {
      Row("MALL", "OG", 35.5f, 35.5f, 1), Row("MALL", "MUSCLE", 12.25f, 61.0f, 2),
      Row("WINTER", "OG", 119.99f, 120.0f, 5), Row("CAR SHOP", "UNKNOWN", 0.0f, 88.5f, 3),
      Row("MALL", null, 1e-3f, 7.0f, 0)};
    var t = new TableData();
    t.savedTable = new List<TableEntry>();
    for (int i = 0; i < rows; ++i) t.savedTable.Add(all[i]);
    return t;
  }

  static TrophyData Trophies(int count) {
    var t = new TrophyData();
    t.savedTable = new List<Trophy>();
    for (int i = 0; i < count; ++i) {
      var row = new Trophy();
      row.trophyName = TrophyNames[i];
      row.status = i % 2;
      row.count = i % 3;
      row.stage = Math.Min(i / 8, 6);
      row.rarity = 10 + i;
      t.savedTable.Add(row);
    }
    return t;
  }

  static Dictionary<string, Func<object>> Cases() {
    var cases = new Dictionary<string, Func<object>>();
    cases["save_empty_directory"] = () => Save(0);
    cases["save_null_directory"] = () => { var s = new SaveData(); s.index = 5; return s; };
    cases["save_one_car"] = () => Save(0, Car(0, "OG"));
    cases["save_all_cars"] = () => {
      var cars = new CarData[CarNames.Length];
      for (int i = 0; i < cars.Length; ++i) cars[i] = Car(i, CarNames[i]);
      return Save(12, cars);
    };
    cases["save_strings"] = () => {
      var s = Save(3, Named(Car(1, ""), "", null), Named(Car(2, "ÄÖÜ ÆØÅ"), "ÄÖÜ ÆØÅ", "ÄÄ"),
                   Named(Car(3, "日本車"), "日本車", "🚗 LOCKED"),
                   Named(Car(4, "LONG"), "LONG", new string('x', 300)),
                   Named(Car(5, "HUGE"), "HUGE", new string('é', 20000)),
                   Named(Car(6, "EMPTY"), "EMPTY", ""));
      var nameless = Car(7, "NULLNAME");
      nameless.myName = null;
      s.cars.Add("NULLNAME", nameless);
      var other = Car(8, "KEY");
      other.myName = "OTHER";
      s.cars.Add("KEY", other);
      return s;
    };
    cases["save_extreme_floats"] = () => {
      var s = Save(int.MinValue, Floats(0, 0x7FC00000u, 0xFFC00000u, 0x7F800000u),
                   Floats(1, 0xFF800000u, 0x00000001u, 0x007FFFFFu),
                   Floats(2, 0x7F7FFFFFu, 0x80000000u, 0x00800000u),
                   Floats(3, 0xFF7FFFFFu, 0x7FA00001u, 0x3F800000u));
      s.cars["F0"].games = int.MaxValue;
      s.cars["F1"].odometer = int.MinValue;
      return s;
    };
    cases["table_null"] = () => new TableData();
    cases["table_empty"] = () => Table(0);
    cases["table_three_rows"] = () => Table(3);
    cases["table_four_rows"] = () => Table(4);
    cases["table_five_rows"] = () => Table(5);
    cases["trophies_empty"] = () => Trophies(0);
    cases["trophies_defaults"] = () => {
      var t = new TrophyData();
      t.savedTable = new List<Trophy> {new Trophy(), new Trophy()};
      return t;
    };
    cases["trophies_all"] = () => Trophies(50);
    return cases;
  }

  static string Bits(float f) {
    return BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("X8");
  }

  static byte[] Serialize(object o) {
    var ms = new MemoryStream();
    new BinaryFormatter().Serialize(ms, o);
    return ms.ToArray();
  }

  // First difference between two records, or null when they are the same.
  static string Diff(object a, object b, string path) {
    if (a == null || b == null) return (a == null) == (b == null) ? null : path + ": null vs value";
    if (a.GetType() != b.GetType()) return path + ": " + a.GetType() + " vs " + b.GetType();
    if (a is float) {
      uint x = BitConverter.ToUInt32(BitConverter.GetBytes((float)a), 0);
      uint y = BitConverter.ToUInt32(BitConverter.GetBytes((float)b), 0);
      return x == y ? null : path + string.Format(": 0x{0:X8} vs 0x{1:X8}", x, y);
    }
    if (a is string || a.GetType().IsPrimitive) return a.Equals(b) ? null : path + ": " + a + " vs " + b;
    if (a is IDictionary) {
      var ea = new List<DictionaryEntry>();
      var eb = new List<DictionaryEntry>();
      foreach (DictionaryEntry e in (IDictionary)a) ea.Add(e);
      foreach (DictionaryEntry e in (IDictionary)b) eb.Add(e);
      if (ea.Count != eb.Count) return path + ": " + ea.Count + " vs " + eb.Count + " entries";
      for (int i = 0; i < ea.Count; ++i) {
        string d = Diff(ea[i].Key, eb[i].Key, path + "[" + i + "].key") ??
                   Diff(ea[i].Value, eb[i].Value, path + "[" + ea[i].Key + "]");
        if (d != null) return d;
      }
      return null;
    }
    if (a is IList) {
      var la = (IList)a;
      var lb = (IList)b;
      if (la.Count != lb.Count) return path + ": " + la.Count + " vs " + lb.Count + " items";
      for (int i = 0; i < la.Count; ++i) {
        string d = Diff(la[i], lb[i], path + "[" + i + "]");
        if (d != null) return d;
      }
      return null;
    }
    foreach (var f in a.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance)) {
      string d = Diff(f.GetValue(a), f.GetValue(b), path + "." + f.Name);
      if (d != null) return d;
    }
    return null;
  }

  public static int Main(string[] args) {
    var cases = Cases();
    if (args.Length == 1 && args[0] == "list") {
      foreach (var name in cases.Keys) Console.WriteLine(name);
      return 0;
    }
    if (args.Length == 2 && args[0] == "write") {
      foreach (var c in cases) File.WriteAllBytes(Path.Combine(args[1], c.Key + ".mono.bin"), Serialize(c.Value()));
      return 0;
    }
    if (args.Length == 2 && args[0] == "read") {
      foreach (var c in cases) {
        string file = Path.Combine(args[1], c.Key + ".ours.bin");
        if (!File.Exists(file)) continue;
        try {
          object read;
          using (var s = File.OpenRead(file)) read = new BinaryFormatter().Deserialize(s);
          string d = Diff(c.Value(), read, c.Key);
          Console.WriteLine(d == null ? c.Key + " MATCH" : c.Key + " DIFF " + d.Replace('\n', ' '));
        } catch (Exception e) {
          Console.WriteLine(c.Key + " ERROR " + e.GetType().Name + ": " + e.Message.Replace('\n', ' '));
        }
      }
      return 0;
    }
    if (args.Length == 3 && args[0] == "table") {
      TableData table;
      using (var s = File.OpenRead(args[1])) table = (TableData)new BinaryFormatter().Deserialize(s);
      foreach (var e in table.savedTable) {
        Console.WriteLine(string.Join("|", e.mapName, e.carName, Bits(e.latestTimeScore),
                                      Bits(e.bestScore), e.diamond, e.platinum, e.gold, e.silver,
                                      e.bronze, e.games));
      }
      File.WriteAllBytes(args[2], Serialize(table));
      return 0;
    }
    if (args.Length == 3 && args[0] == "trophies") {
      TrophyData trophies;
      using (var s = File.OpenRead(args[1])) trophies = (TrophyData)new BinaryFormatter().Deserialize(s);
      foreach (var t in trophies.savedTable) {
        Console.WriteLine(string.Join("|", t.trophyName, t.status, t.count, t.stage, t.rarity));
      }
      File.WriteAllBytes(args[2], Serialize(trophies));
      return 0;
    }
    Console.Error.WriteLine("usage: list | write DIR | read DIR | table IN OUT | trophies IN OUT");
    return 2;
  }
}
