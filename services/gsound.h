// Every sound effect of the game, loaded once per display run, with one operation per effect so
// that game objects never handle sounds themselves. Positions are world coordinates: the
// distance from the listener, which the game keeps at the centre of the view, sets the volume
// (Audibility). Keep-alive loops (engines,
// fires, steam) sound while some object requests them every tick, as loud as the loudest
// requester; UpdateLoops, once per game tick, turns the requests into volumes and stops the
// loops nobody asked for.
#pragma once

class LIBSound;

// The explosion sounds, from the shortest crack to the longest rumble; kNone plays nothing.
enum class Boom { kNone = 0, kPop, kBang, kBlast, kRumble, kThunder };

class GSound {
 public:
  static int InRange(float x, float y);
  static float Audibility(float x, float y);
  static void Init();
  static void Free();
  static void StopLoops();
  static void UpdateLoops();
  // How far an eruption that is heard shakes the view this tick (0: not at all); asked after
  // UpdateLoops.
  static float Rumble();
  // The world point heard at full volume: the centre of the view.
  static void SetListener(float x, float y);

  static void PlayThrust();
  static void PlayWarning();
  static void PlayDink();
  static void PlayPad();
  static void PlayBonus();
  static void PlayExtraLife();
  static void PlayPowerUp();
  static void PlayExplosion(Boom boom, float x, float y);
  static void PlayCheckpoint();
  static void PlayDie();
  static void PlayCrystalCollect();
  static void PlayCrystalReturn();
  static void PlayBullet();
  static void Play3Way();
  static void PlayBeam();
  static void PlayRocket();
  static void PlayUfo();
  static void PlayStep();
  static void PlayJump();
  static void PlayEnemyBullet(float x, float y);
  static void PlayEnemyBeam(float x, float y);
  static void PlayEnemyRocket(float x, float y);
  static void PlayCopter(float x, float y);
  static void PlayInsect(float x, float y);
  static void PlayAngel(float x, float y, int restart);
  static void PlaySuck(float x, float y);
  static void PlayDrip(float x, float y);
  static void PlayBoing(float x, float y);
  static void PlaySpring(float x, float y);
  static void PlayGunpod(float x, float y);
  static void PlayRoar(float x, float y, int n, int full);
  static void PlayLaugh(float x, float y, int n);
  static void PlaySquawk(float x, float y, int n);
  static void PlayMonkey(float x, float y, int n);
  static void PlayBeep(float x, float y, int n);
  static void PlayWhoosh(float x, float y);
  static void PlayCrack(float x, float y);
  static void PlayWhip(float x, float y);
  static void PlayScream(float x, float y);
  static void PlayRasp(float x, float y);
  static void PlayBlow(float x, float y);
  static void PlayHiss(float x, float y);
  static void PlayClang(float x, float y);
  static void PlayDoorOpen(float x, float y);
  static void PlayDoorShut(float x, float y);
  static void PlayCampfire(float x, float y);
  static void PlayCast(float x, float y);
  static void PlayReel(float x, float y);
  static void PlaySteam(float x, float y);
  static void PlayEruption(float x, float y);
  static void PlayCreak(int n, float x, float y);
  static void PlayClick(float x, float y);

  // The sounds (null when a file could not be decoded: that effect stays silent).
  static LIBSound *thrust, *warning, *bonus, *extraLife, *powerUp, *dink, *pad, *jump;
  static LIBSound* explosion[5];
  static LIBSound *checkpoint, *step, *die, *crystalCollect, *crystalReturn;
  static LIBSound *bullet, *threeWay, *beam, *rocket, *enemyBullet, *enemyBeam, *enemyRocket;
  static LIBSound *copter, *insect, *angel, *suck, *drip, *boing, *spring, *ufo, *gunpod;
  static LIBSound* roar[7];
  static LIBSound* laugh[4];
  static LIBSound* squawk[6];
  static LIBSound* monkey[4];
  static LIBSound* beep[2];
  static LIBSound *whoosh, *crack, *whip, *scream, *rasp, *blow, *hiss, *clang, *doorOpen,
      *doorShut;
  static LIBSound *campfire, *cast, *reel, *steam, *eruption;
  static LIBSound* creak[5];
  static LIBSound* click;

  // The loop levels: the loudest request of the current tick (or, for the fading loops, what
  // is left of it), and the thrust engine's volume and ramp. Init, Free and StopLoops start
  // them afresh, so nothing heard in one level carries into the next.
  struct State {
    float thrustVolume = 0, thrustRamp = 0;
    float copterLevel = 0, insectLevel = 0, angelLevel = 0;
    float campfireLevel = 0, castLevel = 0, reelLevel = 0, steamLevel = 0, eruptionLevel = 0;
    float clickLevel = 0;
  };
  static State state;
  static float listenerX, listenerY;
};
