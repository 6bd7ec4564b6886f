# Writes content/scenes/tilepath.json and content/templates/tilepath.json: the tile path, its
# path objects, the rolling block, the camera rig and the interface. Run from the repository root,
# then `build/default/skyrush --format-content` to put both files in the canonical layout.
import json
WORLD=10; GROUND=11
ORIGIN_Z=500.0
def rect(amin,amax,pos,size): return {"type":"RectTransform","AnchorMin":amin,"AnchorMax":amax,"AnchoredPosition":pos,"SizeDelta":size}
def mr(mesh,color=None,**kw):
    d={"type":"MeshRenderer","Mesh":mesh}
    if color: d["Color"]=color
    d.update(kw); return d
def obj(name,comps=None,children=None,**kw):
    o={"name":name}
    o.update(kw)
    o["components"]=comps or []
    if children: o["children"]=children
    return o
def w(o):  # world layer recursively
    o["layer"]=o.get("layer",WORLD)
    for c in o.get("children",[]): w(c)
    return o

# ---------------- path layout ----------------
# segments: (direction, tiles); direction 'x' = -x, 'z' = -z
segA=[('x',4),('z',3),('x',2),('z',4),('x',3),('z',2),('x',4),('z',3)]
segB=[('z',2),('x',3),('z',3),('x',2),('z',4),('x',3)]
segC=[('z',3),('x',2),('z',3),('x',4),('z',2),('x',3),('z',3)]
STEP={'x':(-1,0),'z':(0,-1)}
def walk(start,segs):
    cells=[start]; x,z=start
    for d,n in segs:
        dx,dz=STEP[d]
        for _ in range(n):
            x+=dx; z+=dz; cells.append((x,z))
    return cells
A=walk((0,0),segA)
# teleport from the last tile of A (the block is rolling -z there); B starts 4 further on and 3 to the side
lastA=A[-1]
startB=(lastA[0]-3,lastA[1]-4)
B=walk(startB,segB)
lastB=B[-1]
# C continues B directly (a gap-free join), its own level root for its own star
C=walk(lastB,segC)[1:]
pieces={}  # cell -> list of (kind, extra)
def put(cells,i,kind,**extra): pieces.setdefault(cells[i],[]).append((kind,extra))
put(A,6,'multiplier')
put(A,12,'star')
# the corner after the x-run of 3 tiles: A index of corner = sum of counts
def corner(segs,k): return sum(n for _,n in segs[:k+1])
put(A,corner(segA,4),'rotator',Direction=2)   # forces the turn to -z
put(A,17,'slowmo')
put(A,len(A)-1,'teleport')
put(B,0,'target')
put(B,4,'trigger')
put(B,9,'star')
put(B,14,'multiplier')
put(C,5,'star')
put(C,9,'slowmo')
put(C,corner(segC,3)-1,'rotator',Direction=2)
put(C,len(C)-1,'goal')

PALETTE={"PathA":("#FFE8C2","#E0A96D"),"PathB":("#C9F2E6","#4FB39A"),"PathC":("#E6DCFF","#9C89D9")}

def animator_spin(extra_states=None):
    states=[{"Name":"Idle","Length":2.0,"Loop":True,"Rotation":[{"Time":0,"Value":[0,0,0]},{"Time":1,"Value":[0,180,0]},{"Time":2,"Value":[0,360,0]}],
             "Position":[{"Time":0,"Value":[0,0.75,0]},{"Time":1,"Value":[0,0.95,0]},{"Time":2,"Value":[0,0.75,0]}]},
            {"Name":"CheckpointReached","Length":0.3,"Scale":[{"Time":0,"Value":[1,1,1]},{"Time":0.12,"Value":[1.6,1.6,1.6]},{"Time":0.3,"Value":[0,0,0]}],
             "Position":[{"Time":0,"Value":[0,0.85,0]},{"Time":0.3,"Value":[0,1.6,0]}]}]
    return {"type":"Animator","States":states}

def pickup(kind,extra,tile_path):
    trig={"type":"BoxCollider","IsTrigger":True,"Size":[0.5,1,0.5],"Center":[0,0.8,0]}
    if kind=='multiplier':
        gfx=obj("Gfx",[animator_spin()],[obj("Gem",[mr("box","#2EC4B6")],Rotation=[45,0,45],Scale=[0.38,0.38,0.38]),
                                       obj("Ring",[mr("cylinder","#FFFFFF")],Scale=[0.6,0.04,0.6])],Position=[0,0.75,0])
        return obj("Multiplier",[trig,{"type":"AudioSource","Clip":"powerup","PlayOnAwake":False,"Output":"Effects"},
                                 {"type":"Multiplier","Gfx":tile_path+"/Multiplier/Gfx","pickUpAnimator":tile_path+"/Multiplier/Gfx","Amount":2}],[gfx])
    if kind=='slowmo':
        gfx=obj("Gfx",[animator_spin()],[obj("Orb",[mr("sphere","#3A86FF")],Scale=[0.42,0.42,0.42]),
                                       obj("Band",[mr("cylinder","#BDE8FF")],Scale=[0.55,0.06,0.55])],Position=[0,0.75,0])
        return obj("SlowMo",[trig,{"type":"AudioSource","Clip":"sweep_down","PlayOnAwake":False,"Output":"Effects"},
                             {"type":"SlowMo","Gfx":tile_path+"/SlowMo/Gfx","pickupAnimator":tile_path+"/SlowMo/Gfx","SpeedingValue":0.5}],[gfx])
    if kind=='star':
        gfx=obj("Gfx",[animator_spin()],[obj("PointA",[mr("box","#FFE066")],Rotation=[0,0,45],Scale=[0.42,0.42,0.12]),
                                       obj("PointB",[mr("box","#FFD23F")],Rotation=[0,0,0],Scale=[0.42,0.42,0.12])],Position=[0,0.75,0])
        star=obj("Star",[trig,{"type":"AudioSource","Clip":"star","PlayOnAwake":False,"Output":"Effects"},
                         {"type":"Starba","Gfx":tile_path+"/StarSpot/Star/Gfx","pickUpAnimator":tile_path+"/StarSpot/Star/Gfx"}],[gfx])
        return obj("StarSpot",[],[star])
    if kind=='rotator':
        d=extra["Direction"]
        yaw={0:-90,1:90,2:180,3:0}[d]
        arrow=obj("Gfx",[],[obj("Plate",[mr("box","#FF9F1C")],Position=[0,0.33,0],Scale=[0.8,0.05,0.8]),
                            obj("Arrow",[mr("wedge","#FFFFFF")],Position=[0,0.4,0],Rotation=[90,yaw,0],Scale=[0.45,0.5,0.08])])
        return obj("Rotator",[trig,{"type":"AudioSource","Clip":"button","PlayOnAwake":False,"Output":"Effects"},
                              {"type":"Rotator","Gfx":tile_path+"/Rotator/Gfx","Direction":d}],[arrow])
    if kind=='teleport':
        gfx=obj("Gfx",[],[obj("Ring",[mr("cylinder","#7B2CBF")],Position=[0,0.33,0],Scale=[0.85,0.05,0.85]),
                          obj("Core",[mr("cylinder","#C77DFF")],Position=[0,0.37,0],Scale=[0.55,0.05,0.55])])
        return obj("Teleport",[trig,{"type":"AudioSource","Clip":"whoosh","PlayOnAwake":False,"Output":"Effects"},
                               {"type":"Teleport","Gfx":tile_path+"/Teleport/Gfx","TargetTile":TARGET_PATH}],[gfx])
    if kind=='target':
        gfx=obj("Gfx",[],[obj("Ring",[mr("cylinder","#C77DFF")],Position=[0,0.33,0],Scale=[0.85,0.05,0.85]),
                          obj("Core",[mr("cylinder","#7B2CBF")],Position=[0,0.37,0],Scale=[0.5,0.05,0.5])])
        return obj("Arrival",[],[obj("TeleportTarget",[trig,{"type":"TeleportTarget","Gfx":tile_path+"/Arrival/TeleportTarget/Gfx"}],[gfx])])
    if kind=='trigger':
        return obj("Trigger",[{"type":"BoxCollider","IsTrigger":True,"Size":[0.6,1,0.6],"Center":[0,0.8,0]},
                              {"type":"AudioSource","Clip":"small_explosion","PlayOnAwake":False,"Output":"Effects"},
                              {"type":"AnimationTrigger","AnimationToPlay":"Rise","StoppedAnimation":"Default",
                               "animatorObj":TRIGGER_ANIMS,"WaitTimeBetween":0.2,"ShakeCameraAfterActivation":0.5,
                               "ShakeCameraLength":0.5,"ShakeCameraForce":[0.12,0.12,0],"objAudio":tile_path+"/Trigger"}])
    if kind=='goal':
        flag=obj("Flag",[],[obj("Pole",[mr("cylinder","#FFFFFF")],Position=[0.3,1.0,0.3],Scale=[0.08,1.4,0.08]),
                            obj("Cloth",[mr("box","#E71D36")],Position=[0.3,1.5,0.05],Scale=[0.04,0.35,0.5]),
                            obj("Base",[mr("cylinder","#FFE066")],Position=[0,0.33,0],Scale=[0.9,0.05,0.9])])
        return obj("Goal",[{"type":"BoxCollider","IsTrigger":True,"Size":[0.5,1,0.5],"Center":[0,0.8,0]},
                           {"type":"PathGoal","Controller":"PathCanvas"}],[flag])
    raise Exception(kind)

def tile(cell,idx,root,n):
    top,side=PALETTE[root]
    x,z=cell
    name=f"T{idx:02d}"
    path=f"Level/{root}/{name}"
    shade = top if (x+z)%2==0 else side_mix(top)
    ground=obj("Ground",[{"type":"BoxCollider","Size":[1,0.5,1]}, mr("box",shade)],Position=[0,0.05,0],layer=GROUND)
    if idx==3 and root=="PathA": ground["components"].append({"type":"GroundGizmos"})
    pillar=obj("Pillar",[mr("box",side)],Position=[0,-1.45,0],Scale=[0.96,2.5,0.96])
    children=[ground,pillar]
    for kind,extra in pieces.get(cell,[]):
        children.append(pickup(kind,extra,path))
    return obj(name,[{"type":"Tile","TileID":idx,"ItemID":len(pieces.get(cell,[]))}],children,Position=[x,0,z])

def side_mix(c):
    # a slightly darker top for the checker
    r=int(c[1:3],16);g=int(c[3:5],16);b=int(c[5:7],16)
    return "#%02X%02X%02X"%(int(r*0.93),int(g*0.93),int(b*0.93))

TARGET_PATH="Level/PathB/T00/Arrival/TeleportTarget"
TRIGGER_ANIMS=["Level/PathB/Rocks/RockL/Stone","Level/PathB/Rocks/RockR/Stone"]

def level_root(root,cells,width,extra_children=()):
    tiles=[tile(c,i,root,len(cells)) for i,c in enumerate(cells)]
    return obj(root,[{"type":"LevelRoot","Width":width,"Height":len(cells)}],tiles+list(extra_children))

def tree(name,x,z,s=1.0):
    return obj(name,[{"type":"Deco","DecoID":1}],[
        obj("Trunk",[mr("cylinder","#8C5A3C")],Position=[0,0.4,0],Scale=[0.18*s,0.9*s,0.18*s]),
        obj("Crown",[mr("cone","#2F9E44")],Position=[0,1.1*s,0],Scale=[0.8*s,1.1*s,0.8*s])],Position=[x,0,z])
def rock(name,x,z):
    return obj(name,[{"type":"Deco","DecoID":2}],[obj("Stone",[mr("box","#8D99AE")],Position=[0,0.2,0],Rotation=[0,30,0],Scale=[0.6,0.5,0.6])],Position=[x,0,z])

cellset=set(A)|set(B)|set(C)
import random
rnd=random.Random(7)
decos=[]
allc=A+B+C
for i,c in enumerate(allc):
    if i%3 or i < 3: continue  # none right by the start, under the tap hint
    for dx,dz in ((2,2),(-2,2),(2,-2),(3,0),(0,3)):
        p=(c[0]+dx,c[1]+dz)
        if p in cellset or any((p[0]+a,p[1]+b) in cellset for a in (-1,0,1) for b in (-1,0,1)): continue
        if rnd.random()<0.35:
            decos.append(tree(f"Tree{len(decos):02d}",p[0],p[1],0.8+rnd.random()*0.5))
            cellset.add(p)
            break

# the rocks that rise when the trigger is reached
tb=B[4]
def rising(name,dx,dz):
    stone=obj("Stone",[mr("box","#E71D36"),{"type":"Animator","States":[
        {"Name":"Default","Length":0.1,"Position":[{"Time":0,"Value":[0,-2.2,0]}],"Scale":[{"Time":0,"Value":[0,0,0]}]},
        {"Name":"Rise","Length":0.5,"Position":[{"Time":0,"Value":[0,-2.2,0]},{"Time":0.35,"Value":[0,0.75,0]},{"Time":0.5,"Value":[0,0.55,0]}],
         "Scale":[{"Time":0,"Value":[0.2,0.2,0.2]},{"Time":0.35,"Value":[0.7,1.1,0.7]}]}]}],
        Position=[0,-2.2,0],Scale=[0,0,0])
    return obj(name,[],[stone],Position=[tb[0]+dx,0,tb[1]+dz])
rocks=obj("Rocks",[],[rising("RockL",1.5,0.0),rising("RockR",-0.0,1.5)])
# a placeholder cell that only exists while the path is laid out
placeholder=obj("Placeholder",[{"type":"EmptyTile"}],[obj("Box",[mr("box","#0000FF40")],Scale=[1,0.5,1])],Position=[C[2][0]+1,0,C[2][1]])

level=obj("Level",[],[
    level_root("PathA",A,14),
    level_root("PathB",B,10,[rocks]),
    level_root("PathC",C,12,[placeholder]),
    obj("Decoration",[],decos),
    obj("Sea",[mr("box","#4FA3D9")],Position=[-14,-6,-20],Scale=[120,1,120]),
],Position=[0,0,ORIGIN_Z])

def block():
    pivots=[]
    sp=[[-0.5,-0.5,0],[0.5,-0.5,0],[0,-0.5,-0.5],[0,-0.5,0.5]]
    ra=[[0,0,90],[0,0,-90],[-90,0,0],[90,0,0]]
    mv=[[-1,0,0],[1,0,0],[0,0,-1],[0,0,1]]
    for i in range(4):
        pivots.append({"PivotTransform":f"PlayerBase/Pivot{i}","RotateAround":ra[i],"Move":mv[i],"StartPosition":sp[i]})
    glasses=obj("SunGlasses",[],[obj("Left",[mr("box","#14213D")],Position=[0.2,0.15,0.51],Scale=[0.32,0.16,0.04]),
                                 obj("Right",[mr("box","#14213D")],Position=[-0.2,0.15,0.51],Scale=[0.32,0.16,0.04]),
                                 obj("Bridge",[mr("box","#14213D")],Position=[0,0.18,0.51],Scale=[0.12,0.04,0.04])],active=False)
    player=obj("Player",[mr("CharBlock"),
        {"type":"BoxCollider","IsTrigger":True,"Size":[0.9,0.9,0.9]},
        {"type":"Rigidbody","IsKinematic":True,"UseGravity":True},
        {"type":"AudioSource","PlayOnAwake":False,"Output":"Effects"},
        {"type":"DirectionSwitchEffect","PlayerRenderer":"PlayerBase/Player","TargetColor":"#4A3A00","DropColor":"#6A0000","LerpSpeed":9,"audioS":"PlayerBase/Player"},
        {"type":"TrailEffect","Effect":"TrailMark","LeftSound":"click","RightSound":"click","MultiplierSound":"coin"},
        {"type":"Player","Pivots":pivots,"DropMask":1<<GROUND,"DropAudio":"PlayerBase/Player",
         "cubeMaterial":{"Name":"PlayerCube","Color":"#FF9F1C","Colors":[{"Name":"_EmissionColor","Value":"#000000"}]},
         "SunGlasses":"PlayerBase/Player/SunGlasses","EnemyHitEffect":"BlockBurst","Mesh":"PlayerBase/Player",
         "CameraFollow":"CameraRig","Controller":"PathCanvas","AngleTreshold":87,"Speed":45,"WaitTimeMax":0.22}],
        [glasses],tag="Player")
    base=obj("PlayerBase",[],[player]+[obj(f"Pivot{i}",[],Position=sp[i]) for i in range(4)],Position=[0,0.8,ORIGIN_Z])
    return base

roster=obj("Characters",[{"type":"PlayerCharacter","Characters":[
    {"Id":1,"Name":"Block","CharacterMesh":"CharBlock","KeyPrize":3,"DropAudio":"sweep_down","MoveLeftAudio":"blip","MoveRightAudio":"blip_low"},
    {"Id":2,"Name":"Crate","CharacterMesh":"CharCrate","KeyPrize":3,"DropAudio":"hit","MoveLeftAudio":"click","MoveRightAudio":"button"},
    {"Id":3,"Name":"Whale","CharacterMesh":"CharWhale","KeyPrize":5,"DropAudio":"whoosh","MoveLeftAudio":"blip","MoveRightAudio":"blip_low"},
    {"Id":4,"Name":"Robot","CharacterMesh":"CharRobot","KeyPrize":4,"DropAudio":"sweep_down","MoveLeftAudio":"click","MoveRightAudio":"blip"},
    {"Id":5,"Name":"Frog","CharacterMesh":"CharFrog","KeyPrize":4,"DropAudio":"enemy_hit","MoveLeftAudio":"blip_low","MoveRightAudio":"blip"}]}])

rig=obj("CameraRig",[{"type":"PathCamera","Target":"PlayerBase/Player","Shaker":"CameraRig/Shaker","View":"CameraRig/Shaker/Camera","Offset":[7.2,13,7.2]}],
        [obj("Shaker",[],[obj("Camera",[{"type":"Camera","FieldOfView":42,"FarClipPlane":120,"Depth":5,"ClearFlags":"SolidColor","BackgroundColor":"#4FB3E8","CullingMask":(1<<WORLD)|(1<<GROUND)}],Rotation=[48,225,0])])],
        Position=[7.2,13,ORIGIN_Z+7.2])

# ---------------- interface ----------------
def text(name,s,size,color="#FFFFFF",r=None,align="MiddleCenter"):
    return obj(name,[r,{"type":"Text","Text":s,"FontSize":size,"Color":color,"Alignment":align,"RaycastTarget":False}])
def button(name,r,color,caption,method,sprite="button",capcolor="#FFFFFF",icon=None):
    kids=[]
    if icon: kids.append(obj("Icon",[rect([0,0.5],[0,0.5],[90,0],[80,80]),{"type":"Image","Color":"#FFFFFF","Sprite":icon,"RaycastTarget":False}]))
    kids.append(text("Caption",caption,56,capcolor,rect([0,0],[1,1],[0,0],[0,0])))
    return obj(name,[r,{"type":"Image","Color":color,"Sprite":sprite},
                     {"type":"Button","OnClick":[{"Target":"PathCanvas","Component":"PathRunController","Method":method}]},
                     {"type":"AnimatedButton"}],kids)
def veil(): return {"type":"Image","Color":"#00000099"}
# Panels grow in from nothing each time they show, as the game's pop-ups do.
OPEN={"type":"Animator","States":[{"Name":"Open","Length":0.25,"Scale":[{"Time":0,"Value":[0,0,0]},{"Time":0.18,"Value":[1.05,1.05,1.05]},{"Time":0.25,"Value":[1,1,1]}]}]}
full=lambda: rect([0,0],[1,1],[0,0],[0,0])
center=lambda pos,size: rect([0.5,0.5],[0.5,0.5],pos,size)

hud=[
    text("Score","0",150,"#FFFFFF",rect([0.5,1],[0.5,1],[0,-250],[700,200])),
    obj("StarIcon",[rect([0,1],[0,1],[110,-130],[90,90]),{"type":"Image","Color":"#FFE066","Sprite":"star","RaycastTarget":False}]),
    text("StarText","0/3",60,"#FFFFFF",rect([0,1],[0,1],[260,-130],[200,100]),"MiddleLeft"),
    obj("PauseBut",[rect([1,1],[1,1],[-110,-130],[130,130]),{"type":"Image","Color":"#14213DE6","Sprite":"panel"},
                    {"type":"Button","OnClick":[{"Target":"PathCanvas","Component":"PathRunController","Method":"PauseButton"}]},{"type":"AnimatedButton"}],
        [obj("Icon",[rect([0.5,0.5],[0.5,0.5],[0,0],[70,70]),{"type":"Image","Color":"#FFFFFF","Sprite":"pause","RaycastTarget":False}])],active=False),
    obj("TapHint",[rect([0,0],[1,0],[0,380],[0,300])],[
        text("Title","TAP TO ROLL",72,"#FFFFFF",rect([0,0.5],[1,0.5],[0,50],[0,120])),
        text("Sub","TAP AGAIN TO TURN",40,"#14213D",rect([0,0.5],[1,0.5],[0,-40],[0,70]))]),
]
pause=obj("PausePanel",[full(),veil()],[obj("Panel",[center([0,0],[820,760]),{"type":"Image","Color":"#14213D","Sprite":"panel"},OPEN],[
    text("Title","PAUSED",84,"#FFFFFF",rect([0.5,1],[0.5,1],[0,-130],[700,140])),
    button("Resume",center([0,20],[600,150]),"#FF9F1C","RESUME","Resume",icon="play"),
    button("Home",center([0,-200],[600,150]),"#2EC4B6","HOME","Home")])],active=False)
revive=obj("RevivePanel",[full(),veil()],[obj("Panel",[center([0,60],[860,980]),{"type":"Image","Color":"#14213D","Sprite":"panel"},OPEN],[
    text("Title","REVIVE?",90,"#FFFFFF",rect([0.5,1],[0.5,1],[0,-130],[760,140])),
    obj("RingBack",[center([0,110],[300,300]),{"type":"Image","Color":"#FFFFFF33","Sprite":"circle","RaycastTarget":False}]),
    obj("Ring",[center([0,110],[300,300]),{"type":"Image","Color":"#2EC4B6","Sprite":"circle","Type":"Filled","FillMethod":"Radial360","FillAmount":1,"RaycastTarget":False}]),
    obj("Heart",[center([0,110],[150,150]),{"type":"Image","Color":"#E71D36","Sprite":"heart","RaycastTarget":False}]),
    button("Yes",center([0,-170],[640,150]),"#2EC4B6","REVIVE","AcceptRevive"),
    button("No",center([0,-360],[500,120]),"#14213D00","NO THANKS","DeclineRevive",capcolor="#A8B2C8")])],active=False)
end=obj("EndPanel",[full(),veil()],[obj("Panel",[center([0,40],[900,1180]),{"type":"Image","Color":"#14213D","Sprite":"panel"},OPEN],[
    text("Title","GAME OVER",84,"#FFFFFF",rect([0.5,1],[0.5,1],[0,-120],[860,130])),
    text("Score","0",170,"#FFE066",rect([0.5,1],[0.5,1],[0,-300],[800,210])),
    text("Best","BEST 0",52,"#A8B2C8",rect([0.5,1],[0.5,1],[0,-440],[800,80])),
    obj("StarIcon",[rect([0.5,1],[0.5,1],[-70,-560],[100,100]),{"type":"Image","Color":"#FFE066","Sprite":"star","RaycastTarget":False}]),
    text("Stars","+0",64,"#FFFFFF",rect([0.5,1],[0.5,1],[60,-560],[180,100]),"MiddleLeft"),
    text("Counts","STEPS 0",36,"#A8B2C8",rect([0.5,1],[0.5,1],[0,-665],[860,70])),
    button("Retry",center([0,-250],[620,150]),"#FF9F1C","RETRY","Retry",icon="play"),
    button("Home",center([0,-440],[620,150]),"#2EC4B6","HOME","Home")])],active=False)

canvas=obj("PathCanvas",[full(),{"type":"Canvas","SortingOrder":10},{"type":"CanvasScaler","ReferenceResolution":[1080,1920],"MatchWidthOrHeight":0.5},
    {"type":"PathRunController","Player":"PlayerBase/Player","CameraRig":"CameraRig","ScoreText":"PathCanvas/Score","StarText":"PathCanvas/StarText",
     "TapHint":"PathCanvas/TapHint","PauseBut":"PathCanvas/PauseBut","PausePanel":"PathCanvas/PausePanel","RevivePanel":"PathCanvas/RevivePanel",
     "ReviveRing":"PathCanvas/RevivePanel/Panel/Ring","EndPanel":"PathCanvas/EndPanel","EndTitle":"PathCanvas/EndPanel/Panel/Title",
     "EndScore":"PathCanvas/EndPanel/Panel/Score","EndBest":"PathCanvas/EndPanel/Panel/Best","EndStars":"PathCanvas/EndPanel/Panel/Stars",
     "EndCounts":"PathCanvas/EndPanel/Panel/Counts"}],hud+[pause,revive,end],layer=5)
def ui(o):
    o["layer"]=5
    for c in o.get("children",[]): ui(c)
ui(canvas)

scene={"objects":[roster,w(level),w(block()),w(rig),canvas]}
json.dump(scene,open("content/scenes/tilepath.json","w"),indent=2)

# ---------------- templates ----------------
def part(name,mesh,color,pos,scale,rot=None):
    o=obj(name,[mr(mesh,color)],Position=pos,Scale=scale)
    if rot: o["Rotation"]=rot
    return o
eye=lambda n,x,y,c="#14213D": part(n,"box",c,[x,y,0.5],[0.16,0.16,0.04])
T=[
 obj("CharBlock",[],[part("Body","box",None,[0,0,0],[1,1,1])]),
 obj("CharCrate",[],[part("Body","box","#B5743A",[0,0,0],[1,1,1]),
     part("SlatA","box","#7A4A22",[0,0,0.5],[0.98,0.16,0.04],[0,0,45]),part("SlatB","box","#7A4A22",[0,0,-0.5],[0.98,0.16,0.04],[0,0,-45]),
     part("SlatC","box","#7A4A22",[0.5,0,0],[0.04,0.16,0.98],[45,0,0]),part("SlatD","box","#7A4A22",[-0.5,0,0],[0.04,0.16,0.98],[-45,0,0])]),
 obj("CharWhale",[],[part("Body","box","#3A86FF",[0,0,0],[1,1,1]),part("Belly","box","#E8F1FF",[0,-0.3,0],[1.02,0.4,1.02]),
     eye("EyeL",0.25,0.15),eye("EyeR",-0.25,0.15),part("Spout","cylinder","#BDE8FF",[0,0.6,0],[0.12,0.2,0.12])]),
 obj("CharRobot",[],[part("Body","box","#8D99AE",[0,0,0],[1,1,1]),eye("EyeL",0.22,0.12,"#2EC4B6"),eye("EyeR",-0.22,0.12,"#2EC4B6"),
     part("Mouth","box","#14213D",[0,-0.2,0.5],[0.5,0.08,0.04]),part("Antenna","cylinder","#14213D",[0,0.62,0],[0.06,0.25,0.06]),
     part("Tip","sphere","#E71D36",[0,0.78,0],[0.14,0.14,0.14])]),
 obj("CharFrog",[],[part("Body","box","#55C24A",[0,0,0],[1,1,1]),part("EyeBallL","sphere","#FFFFFF",[0.26,0.5,0.3],[0.26,0.26,0.26]),
     part("EyeBallR","sphere","#FFFFFF",[-0.26,0.5,0.3],[0.26,0.26,0.26]),part("PupilL","sphere","#14213D",[0.26,0.52,0.42],[0.1,0.1,0.1]),
     part("PupilR","sphere","#14213D",[-0.26,0.52,0.42],[0.1,0.1,0.1]),part("Smile","box","#2B6B26",[0,-0.15,0.5],[0.6,0.06,0.04])]),
 w(obj("TrailMark",[{"type":"AudioSource","PlayOnAwake":True,"Output":"Effects"}],[part("Mark","box","#FFFFFF66",[0,0,0],[0.7,0.02,0.7])])),
 w(obj("BlockBurst",[{"type":"AudioSource","Clip":"explosion","PlayOnAwake":True,"Output":"Effects"}],[part("Flash","sphere","#FFE066AA",[0,0,0],[1.6,1.6,1.6])])),
]
for t in T[:5]:
    for c in t["children"]:
        if c["components"][0].get("Color") is None: c["components"][0].pop("Color",None)
json.dump({"templates":T},open("content/templates/tilepath.json","w"),indent=2)
print("tiles",len(A),len(B),len(C))
